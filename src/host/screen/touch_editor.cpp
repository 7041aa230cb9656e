/*
 * Lets the player rearrange the touch buttons by pointer or by menu moves, writing the results
 * into the caller's layout. Both ways read where the button is drawn on the canvas, turn its
 * centre back into design coordinates with designCentre and store it through `keep`. Drags are
 * tracked by pointer id, apart from the single button carried by keys. Away from an editor screen,
 * the calls pass input on and drop what was held.
 */
#include "host/screen/touch_editor.h"

#include <algorithm>

#include "host/scene_object.h"
#include "host/screen/input_device.h"
#include "host/screen/ui_layout.h"

namespace host {

namespace {

Point centre(const Rect& r) { return {r.x + r.w / 2, r.y + r.h / 2}; }

/// Keeps `button` at design point `at`, where it is drawn now.
void keep(TouchLayout& layout, const SceneObject& button, Point at) {
  // A button drawn at design x 480 is stored as kDesignWidth - 480, and the layout code mirrors it
  // back to 480, so it stays under the finger.
  if (layout.leftHanded) at.x = kDesignWidth - at.x;  // kept as the right hand's place, which the left mirrors
  layout.places[std::string(touchName(button))] = {std::clamp(at.x, 0.0f, kDesignWidth), std::clamp(at.y, 0.0f, kDesignHeight)};
}

}  // namespace

bool TouchEditor::sync(Host& host, TouchLayout& layout) {
  if (!editingTouchLayout(host)) {
    drags_.clear();
    // Forgetting the scene makes the next editor screen count as new, so its reset button gets a
    // handler.
    scene_ = -1;
    return false;
  }
  if (scene_ != host.scenesEntered()) {
    scene_ = host.scenesEntered();
    reset_ = false;
    // "tactil_restablecer" only asks; its panel's "Sí" puts the layout back.
    if (SceneObject* o = host.find("tactil_restablecer_si"); o && o->ui())
      o->ui()->button.onClick.add([this] { reset_ = true; });
  }
  // The exchange comes first so that a click is used up even when the layout is already the
  // default and nothing changes.
  if (!std::exchange(reset_, false) || layout == TouchLayout()) return false;
  layout = TouchLayout();
  return true;
}

TouchEditor::Pointer TouchEditor::pointer(Host& host, int64_t id, Point p, bool down, bool up,
                                          const std::vector<SceneObject*>& shown, const Canvas& canvas,
                                          TouchLayout& layout) {
  if (!editingTouchLayout(host)) return Pointer::Passed;
  if (down) {
    SceneObject* hit = hitTest(shown, p, canvas);
    if (!hit || !isTouchControl(*hit)) return Pointer::Passed;
    Point c = centre(canvasRect(*hit, canvas));
    // Keeping the offset stops the button from jumping to the pointer: taken at (130, 50) with its
    // centre at (120, 60), it has its centre at (190, 110) when the pointer reaches (200, 100).
    drags_[id] = {ObjectRef(*hit), {p.x - c.x, p.y - c.y}};
    return Pointer::Dragging;
  }
  auto it = drags_.find(id);
  if (it == drags_.end()) return Pointer::Passed;
  if (SceneObject* button = it->second.button.get()) {
    Rect r = canvasRect(*button, canvas);
    // This also runs on the lift, so even a tap without a move stores a place for the button.
    keep(layout, *button, designCentre({p.x - it->second.grab.x, p.y - it->second.grab.y}, r.w, r.h, canvas));
  }
  if (!up) return Pointer::Dragging;
  drags_.erase(it);
  return Pointer::Placed;
}

TouchEditor::Move TouchEditor::move(Host& host, MenuMove move, SceneObject* focused, const Canvas& canvas,
                                    TouchLayout& layout) {
  if (!editingTouchLayout(host) || !focused || !isTouchControl(*focused)) {
    carried_ = {};
    return Move::Passed;
  }
  if (move == MenuMove::Press) {
    // A press on the carried button puts it down; on another, it picks that one up instead.
    carried_ = carries(focused) ? ObjectRef() : ObjectRef(*focused);
    return Move::Taken;
  }
  if (!carries(focused)) return Move::Passed;
  float dx = 0, dy = 0;
  switch (move) {
    case MenuMove::Left: dx = -kStep; break;
    case MenuMove::Right: dx = kStep; break;
    case MenuMove::Up: dy = -kStep; break;
    case MenuMove::Down: dy = kStep; break;
    default: carried_ = {}; return Move::Passed;  // Tab puts it down and goes on
  }
  Rect r = canvasRect(*focused, canvas);
  Point at = designCentre(centre(r), r.w, r.h, canvas);
  // The step is added in design units, after the canvas anchoring is undone; `keep` then holds the
  // centre within the design.
  keep(layout, *focused, {at.x + dx, at.y + dy});
  return Move::Moved;
}

}  // namespace host
