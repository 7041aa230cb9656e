#pragma once
// The touch layout's editor: on a screen holding the object "tactil_editor", a touch button pressed
// is dragged to its place with the finger (or the mouse), or, focused by keys or a pad, picked up with
// a press, moved a step a direction and put down with a press; "tactil_restablecer" asks first and its
// panel's "tactil_restablecer_si" puts the layout back as designed. The size, opacity and left-hand
// switches are settings sliders (host/screen/settings_screen.h).
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "host/host.h"
#include "host/input/menu_focus.h"
#include "host/input/touch_layout.h"
#include "host/screen/view.h"

namespace host {

class TouchEditor {
 public:
  enum class Pointer { Passed, Dragging, Placed };
  enum class Move { Passed, Taken, Moved };
  /// How far a direction moves a button picked up, in design pixels.
  static constexpr float kStep = 20;

  /// Once a frame: takes the reset button's clicks; true when the layout changed.
  bool sync(Host& host, TouchLayout& layout);
  /// A pointer going down, moving or lifting at canvas point `p`. Passed: not the editor's (it
  /// goes to the buttons as usual); Dragging: a button follows it; Placed: a button was let go.
  Pointer pointer(Host& host, int64_t id, Point p, bool down, bool up, const std::vector<SceneObject*>& shown,
                  const Canvas& canvas, TouchLayout& layout);
  /// A menu's move with `focused` in focus. Passed: not the editor's (the focus takes it); Taken:
  /// the focused button was picked up or put down; Moved: the one picked up moved, `layout` changed.
  Move move(Host& host, MenuMove move, SceneObject* focused, const Canvas& canvas, TouchLayout& layout);
  /// Whether `o` is the button picked up by keys.
  bool carries(const SceneObject* o) const { return o && carried_.get() == o; }

 private:
  struct Drag {
    ObjectRef button;
    Point grab;  ///< where the pointer took the button, from its centre
  };
  std::map<int64_t, Drag> drags_;
  ObjectRef carried_;
  long scene_ = -1;
  bool reset_ = false;
};

}  // namespace host
