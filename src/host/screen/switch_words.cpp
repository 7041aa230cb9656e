/*
 * Finds the texts beside a switch by their place on the canvas, with no link between the objects,
 * and collects those to draw faint.
 */
#include "host/screen/switch_words.h"

#include "host/scene_object.h"
#include "host/screen/ui_layout.h"

namespace host {

SwitchWords switchWords(const SceneObject& control, const std::vector<SceneObject*>& shown, const Canvas& canvas) {
  const Rect s = canvasRect(control, canvas);
  SwitchWords words;
  // Both gaps start at the farthest distance allowed and shrink with each match. For a switch 40
  // high at x 100, a text ending at 70 is taken with gap 30, then replaced by one ending at 90
  // with gap 10.
  float offGap = s.h, onGap = s.h;
  for (SceneObject* o : shown) {
    if (o == &control || !o->ui() || !o->ui()->hasText || o->ui()->hasButton || o->ui()->hasSlider) continue;
    const Rect t = canvasRect(*o, canvas);
    const float middle = t.y + t.h / 2;
    if (middle < s.y || middle > s.y + s.h) continue;
    if (const float gap = s.x - (t.x + t.w); gap >= 0 && gap <= offGap) {
      offGap = gap;
      words.off = o;
    } else if (const float after = t.x - (s.x + s.w); after >= 0 && after <= onGap) {
      onGap = after;
      words.on = o;
    }
  }
  return words;
}

void faintSwitchWords(const std::vector<SceneObject*>& shown, const Canvas& canvas, std::vector<SceneObject*>& out) {
  out.clear();
  for (SceneObject* o : shown) {
    if (!o->ui() || !o->ui()->hasSlider || !o->ui()->slider.isSwitch()) continue;
    const SwitchWords words = switchWords(*o, shown, canvas);
    // A switch that is on faints its "off" word; one with no text on that side adds nothing.
    if (SceneObject* faint = o->ui()->slider.on() ? words.off : words.on) out.push_back(faint);
  }
}

}  // namespace host
