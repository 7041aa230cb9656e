/*
 * Lets touch controls be dragged to new places while an object named tactil_editor exists. sync()
 * drops leftover drags when that object is gone and carries out a requested reset, and pointer()
 * follows each finger by its id from press to release, writing the moved place into the layout.
 */
#include "host/sdl/touch_editor.h"

#include <algorithm>

#include "host/scene_object.h"
#include "host/sdl/input_device.h"
#include "host/sdl/ui_layout.h"

namespace host::sdl {

namespace {

bool editing(Host& host) { return host.find("tactil_editor") != nullptr; }

Point centre(const Rect& r) { return {r.x + r.w / 2, r.y + r.h / 2}; }

}  // namespace

bool TouchEditor::sync(Host& host, TouchLayout& layout) {
  if (!editing(host)) {
    drags_.clear();
    scene_ = -1;
    return false;
  }
  // Hooks the reset button once per scene entered, so repeated calls don't stack handlers.
  if (scene_ != host.scenesEntered()) {
    scene_ = host.scenesEntered();
    reset_ = false;
    if (SceneObject* o = host.find("tactil_restablecer"); o && o->ui())
      o->ui()->button.onClick.add([this] { reset_ = true; });
  }
  // The request is used up even when the layout is already the default; true means the layout
  // changed.
  if (!std::exchange(reset_, false) || layout == TouchLayout()) return false;
  layout = TouchLayout();
  return true;
}

TouchEditor::Pointer TouchEditor::pointer(Host& host, int64_t id, Point p, bool down, bool up,
                                          const std::vector<SceneObject*>& shown, const Canvas& canvas,
                                          TouchLayout& layout) {
  if (!editing(host)) return Pointer::Passed;
  if (down) {
    SceneObject* hit = hitTest(shown, p, canvas);
    if (!hit || !isTouchControl(*hit)) return Pointer::Passed;
    Point c = centre(canvasRect(*hit, canvas));
    // Keeps where the finger grabbed the button, so it doesn't jump: pressed at x 110 on a centre
    // of 100, a move to 150 puts the centre at 140.
    drags_[id] = {ObjectRef(*hit), {p.x - c.x, p.y - c.y}};
    return Pointer::Dragging;
  }
  auto it = drags_.find(id);
  if (it == drags_.end()) return Pointer::Passed;
  // If the button is gone, no place is written, but the release below still ends the drag.
  if (SceneObject* button = it->second.button.get()) {
    Rect r = canvasRect(*button, canvas);
    Point at = designCentre({p.x - it->second.grab.x, p.y - it->second.grab.y}, r.w, r.h, canvas);
    if (layout.leftHanded) at.x = kDesignWidth - at.x;  // kept as the right hand's place, which the left mirrors
    layout.places[std::string(touchName(*button))] = {std::clamp(at.x, 0.0f, kDesignWidth), std::clamp(at.y, 0.0f, kDesignHeight)};
  }
  if (!up) return Pointer::Dragging;
  drags_.erase(it);
  return Pointer::Placed;
}

}  // namespace host::sdl
