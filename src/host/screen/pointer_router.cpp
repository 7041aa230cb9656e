/*
 * Follows each pointer from its down to its lift and queues the resulting UI events on the host. A
 * down binds the pointer to the control hitTest finds, and later moves and the lift go to that
 * control wherever the pointer is. Buttons get Press, Release and Click, sliders SetSlider. Hits
 * and slider values are worked out on `canvas_`, so setCanvas has to come first.
 */
#include "host/screen/pointer_router.h"

#include <algorithm>

#include "host/screen/ui_layout.h"

namespace host {

bool PointerRouter::heldByOther(int64_t pointer, const ObjectRef& target) const {
  for (auto& [id, c] : contacts_)
    if (id != pointer && c.target == target) return true;
  return false;
}

void PointerRouter::setSlider(const Contact& c, Point canvas) {
  SceneObject* o = c.target.get();
  if (!o || !o->ui() || o->ui()->slider.isSwitch()) return;
  // A slider 200 wide and 40 high at x 100 has its track from 120 to 280, so x 200 gives the
  // middle of its range.
  host_.queueUi({UiEvent::Kind::SetSlider, c.target, sliderValueAt(o->ui()->slider, sliderTrack(canvasRect(*o, canvas_)), canvas.x)});
}

void PointerRouter::down(int64_t pointer, Point canvas, const std::vector<SceneObject*>& shown) {
  // An id that is still down is lifted first; overwriting its contact would leave the old button
  // without a Release.
  if (contacts_.count(pointer)) up(pointer, canvas, shown);
  SceneObject* hit = hitTest(shown, canvas, canvas_);
  if (!hit) return;
  // hitTest returns only controls with a button or a slider, so one without a button is a slider.
  Contact c{ObjectRef(*hit), !hit->ui()->hasButton};
  bool first = !heldByOther(pointer, c.target);
  contacts_[pointer] = c;
  if (c.slider)
    setSlider(c, canvas);
  else if (first)
    host_.queueUi({UiEvent::Kind::Press, c.target});
}

void PointerRouter::move(int64_t pointer, Point canvas) {
  auto it = contacts_.find(pointer);
  if (it != contacts_.end() && it->second.slider) setSlider(it->second, canvas);
}

void PointerRouter::up(int64_t pointer, Point canvas, const std::vector<SceneObject*>& shown) {
  auto it = contacts_.find(pointer);
  if (it == contacts_.end()) return;
  Contact c = it->second;
  contacts_.erase(it);
  if (c.slider) {
    SceneObject* o = c.target.get();
    // A tap flips a switch wherever on it the finger lands, as a key's press does.
    if (o && o->ui() && o->ui()->slider.isSwitch()) {
      if (hitTest(shown, canvas, canvas_) == o) host_.queueUi({UiEvent::Kind::SetSlider, c.target, o->ui()->slider.flipped()});
      return;
    }
    setSlider(c, canvas);
    return;
  }
  if (heldByOther(pointer, c.target) || !c.target.alive()) return;
  host_.queueUi({UiEvent::Kind::Release, c.target});
  if (hitTest(shown, canvas, canvas_) == c.target.get()) host_.queueUi({UiEvent::Kind::Click, c.target});
}

void PointerRouter::cancelAll() {
  std::vector<ObjectRef> released;
  for (auto& [id, c] : contacts_) {
    // Sliders never got a Press, and a button under two fingers gets one Release, not two.
    if (c.slider || !c.target.alive() || std::find(released.begin(), released.end(), c.target) != released.end()) continue;
    released.push_back(c.target);
    host_.queueUi({UiEvent::Kind::Release, c.target});
  }
  contacts_.clear();
}

}  // namespace host
