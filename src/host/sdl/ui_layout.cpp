/*
 * Answers where controls lie on the canvas, which one a point hits, how a button looks in its
 * present state and which button stands for pause or back. The searches take a list of shown
 * objects with parents before children; hitTest() reads it backwards, the button searches
 * forwards.
 */
#include "host/sdl/ui_layout.h"

#include <algorithm>
#include <cctype>

#include "host/host.h"
#include "host/scene_object.h"

namespace host::sdl {

Rect canvasRect(const SceneObject& object) {
  const UiRect& r = object.ui()->rect;
  Rect out{r.x, r.y, r.w, r.h};
  // Rects are offsets from the parent's: x 10 inside x 100 gives 110. Ancestors without a control
  // add nothing, but the climb goes on past them.
  for (const SceneObject* p = object.parent(); p; p = p->parent())
    if (p->ui()) {
      out.x += p->ui()->rect.x;
      out.y += p->ui()->rect.y;
    }
  return out;
}

namespace {

bool drawsSomething(const UiControl& ui) { return ui.hasImage || ui.hasRawImage || ui.hasButton || ui.hasSlider; }

}  // namespace

SceneObject* hitTest(const std::vector<SceneObject*>& shown, Point p) {
  // Later entries count as lying on top, so the last match wins.
  for (auto it = shown.rbegin(); it != shown.rend(); ++it) {
    SceneObject* o = *it;
    if (!o->ui() || !drawsSomething(*o->ui()) || !canvasRect(*o).contains(p)) continue;
    // A picture or a button's child passes the hit up to the nearest button or slider, even a
    // disabled one.
    for (SceneObject* up = o; up; up = up->parent())
      if (up->ui() && (up->ui()->hasButton || up->ui()->hasSlider)) return up;
    // The topmost drawn control blocks whatever lies beneath it, even if it leads to no button.
    return nullptr;
  }
  return nullptr;
}

ButtonLook buttonLook(const UiControl& ui) {
  ButtonLook look{ui.image.sprite, ui.image.color};
  if (!ui.hasButton) return look;
  // Disabled is tested before held, so a disabled button never looks pressed.
  if (!ui.button.interactable) {
    if (!ui.disabledSprite.empty())
      look.sprite = ui.disabledSprite;
    else
      look.tint.a *= 0.5f;
  } else if (ui.button.held) {
    if (!ui.pressedSprite.empty()) {
      look.sprite = ui.pressedSprite;
    } else {
      look.tint.r *= 0.78f;
      look.tint.g *= 0.78f;
      look.tint.b *= 0.78f;
    }
  }
  return look;
}

Rect sliderTrack(const Rect& rect) {
  // A 200 by 20 slider loses 10 at each end; the quarter-width cap leaves at least half the width
  // when it is narrow.
  float inset = std::min(rect.h / 2, rect.w / 4);
  return {rect.x + inset, rect.y, rect.w - 2 * inset, rect.h};
}

float sliderValueAt(const UiSlider& slider, const Rect& rect, float x) {
  // With x 100 and width 200, a touch at 150 gives 0.25, or 2.5 on a 0 to 10 slider. An empty
  // track gives the minimum.
  float t = rect.w > 0 ? std::clamp((x - rect.x) / rect.w, 0.0f, 1.0f) : 0.0f;
  return slider.min + (slider.max - slider.min) * t;
}

namespace {

std::string lower(std::string s) {
  // tolower() is undefined for negative values, so bytes are taken as unsigned char.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s;
}

bool clickable(const SceneObject& o) { return o.ui() && o.ui()->hasButton && o.ui()->button.interactable; }

bool labelled(const SceneObject& o, const std::vector<std::string>& words) {
  // The space keeps a word from matching across the end of the label and the start of the name.
  std::string text = lower(o.ui()->text.text + " " + o.name());
  for (const auto& w : words)
    if (text.find(w) != std::string::npos) return true;
  return false;
}

}  // namespace

SceneObject* pauseButton(const std::vector<SceneObject*>& shown) {
  for (SceneObject* o : shown)
    if (clickable(*o) && lower(o->name()).find("paus") != std::string::npos) return o;
  return nullptr;
}

SceneObject* backButton(const std::vector<SceneObject*>& shown) {
  static const std::vector<std::string> kWords = {"volver", "atras", "cerrar"};
  for (SceneObject* o : shown)
    if (clickable(*o) && labelled(*o, kWords)) return o;
  return nullptr;
}

SceneObject* escapeButton(const std::vector<SceneObject*>& shown) {
  if (SceneObject* p = pauseButton(shown)) return p;
  return backButton(shown);
}

SceneObject* awayPauseButton(Host& host, const std::vector<SceneObject*>& shown) {
  // With time stopped there is no button to press, even if a pause button is shown.
  return host.time().timeScale() > 0 ? pauseButton(shown) : nullptr;
}

}  // namespace host::sdl
