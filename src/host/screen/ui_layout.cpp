#include "host/screen/ui_layout.h"

#include <algorithm>
#include <cmath>

#include "host/host.h"
#include "host/input/touch_layout.h"
#include "host/scene_object.h"
#include "host/screen/input_device.h"
#include "host/texts/shown_texts.h"

namespace host {

namespace {

/// How far a length `from`..`from + size` of a design axis of `design` moves on an axis of `length`:
/// with the edge of the half it mostly lies on, inside the safe area (`before` and `after`), or with
/// the safe area's middle when its own middle is near the design's (within a sixth of its length).
/// The canvas keeps the design's length inside the safe area, so boxes apart stay apart.
float shift(float from, float size, float design, float length, float before, float after) {
  float off = from + size / 2 - design / 2, extra = length - design;
  if (std::abs(off) <= size / 6) return (before + extra - after) / 2;
  return off < 0 ? before : extra - after;
}

bool coversScreen(const Rect& r) { return r.x <= 0 && r.y <= 0 && r.x + r.w >= kDesignWidth && r.y + r.h >= kDesignHeight; }

const SceneObject* parentControl(const SceneObject& object) {
  for (const SceneObject* p = object.parent(); p; p = p->parent())
    if (p->ui()) return p;
  return nullptr;
}

/// A control anchored by the box of the controls it stands with on the design, so they keep their
/// places among themselves; one with no company (a touch button, which the player places, or one
/// the loader did not group) by its own rectangle.
Rect anchoredBy(const Rect& design, const Rect& box, const Canvas& canvas) {
  return {design.x + shift(box.x, box.w, kDesignWidth, canvas.w, canvas.safe.left, canvas.safe.right),
          design.y + shift(box.y, box.h, kDesignHeight, canvas.h, canvas.safe.top, canvas.safe.bottom), design.w,
          design.h};
}

Rect anchoredWith(const SceneObject& object, const Rect& design, const Canvas& canvas) {
  const UiRect& g = object.ui()->group;
  if (g.w <= 0 || g.h <= 0 || isTouchControl(object)) return anchoredRect(design, canvas, object.ui()->hasRawImage);
  return anchoredBy(design, {g.x, g.y, g.w, g.h}, canvas);
}

/// A touch control as the player's layout places it on the design, and the box it is anchored by.
struct TouchSpot {
  Rect rect, company;
};
TouchSpot touchSpot(const SceneObject& object, const Rect& design, const TouchLayout& layout);

struct Placed {
  Rect design, canvas;
};

Placed place(const SceneObject& object, const Canvas& canvas) {
  const UiRect& r = object.ui()->rect;
  Placed out{{r.x, r.y, r.w, r.h}, {}};
  const SceneObject* parent = parentControl(object);
  if (!parent && canvas.touch && isTouchControl(object)) {
    TouchSpot spot = touchSpot(object, out.design, *canvas.touch);
    out.design = spot.rect;
    out.canvas = anchoredBy(spot.rect, spot.company, canvas);
    return out;
  }
  if (!parent) {
    out.canvas = anchoredWith(object, out.design, canvas);
    return out;
  }
  Placed up = place(*parent, canvas);
  out.design.x += up.design.x;
  out.design.y += up.design.y;
  if (coversScreen(up.design)) {
    out.canvas = anchoredWith(object, out.design, canvas);
  } else {
    out.canvas = {up.canvas.x + r.x, up.canvas.y + r.y, r.w, r.h};
  }
  return out;
}

}  // namespace

Rect anchoredRect(const Rect& d, const Canvas& canvas, bool fitInside) {
  if (coversScreen(d)) {
    float sx = canvas.w / kDesignWidth, sy = canvas.h / kDesignHeight;
    float s = fitInside ? std::min(sx, sy) : std::max(sx, sy);
    float cx = canvas.w / 2, cy = canvas.h / 2;
    return {cx + (d.x - kDesignWidth / 2) * s, cy + (d.y - kDesignHeight / 2) * s, d.w * s, d.h * s};
  }
  Rect out = d;
  if (d.x <= 0 && d.x + d.w >= kDesignWidth) {
    out.x = d.x;
    out.w = d.w + canvas.w - kDesignWidth;
  } else {
    out.x = d.x + shift(d.x, d.w, kDesignWidth, canvas.w, canvas.safe.left, canvas.safe.right);
  }
  out.y = d.y + shift(d.y, d.h, kDesignHeight, canvas.h, canvas.safe.top, canvas.safe.bottom);
  return out;
}

Rect canvasRect(const SceneObject& object, const Canvas& canvas) { return place(object, canvas).canvas; }

Rect noSaveBand(const Canvas& canvas) {
  constexpr float kBelowTheCounter = 30;
  const shown::DrawnText& band = shown::kNoSaveFolder;  // both notices share its box
  return {canvas.w / 2 - band.width / 2, kBelowTheCounter, band.width, band.height};
}

namespace {

float middle(const Rect& r) { return r.x + r.w / 2; }

Rect designRect(const SceneObject& o) { return {o.ui()->rect.x, o.ui()->rect.y, o.ui()->rect.w, o.ui()->rect.h}; }

/// Calls `f` with each touch control laid out together: the children of "controls" and "girar".
template <class F>
void eachTouchControl(Host& host, F&& f) {
  for (const char* root : {"controls", "girar"})
    if (const SceneObject* group = host.find(root))
      for (const SceneObject* c : group->children())
        if (c->ui()) f(*c);
}

/// The span of the touch buttons whose middle is on one half of the design, and their lowest edge.
struct Half {
  float from = kDesignWidth, to = 0, bottom = 0;
};

Half buttonsOf(Host& host, bool left) {
  Half h;
  eachTouchControl(host, [&](const SceneObject& c) {
    Rect r = designRect(c);
    if (!c.ui()->hasButton || (middle(r) < kDesignWidth / 2) != left) return;
    h.from = std::min(h.from, r.x);
    h.to = std::max(h.to, r.x + r.w);
    h.bottom = std::max(h.bottom, r.y + r.h);
  });
  return h;
}

Rect onTheDesign(Rect r) {
  r.x = std::clamp(r.x, 0.0f, std::max(0.0f, kDesignWidth - r.w));
  r.y = std::clamp(r.y, 0.0f, std::max(0.0f, kDesignHeight - r.h));
  return r;
}

/// A touch control the player has not dragged: for the left hand on the other side (the buttons of
/// each half moving as a group, keeping their order; a hint mirrored), then scaled about the outer
/// bottom corner of its half's buttons, so a half grows or shrinks as one and its buttons keep apart.
Rect asDesigned(const SceneObject& o, Rect r, const TouchLayout& layout) {
  Half h = buttonsOf(o.host(), middle(r) < kDesignWidth / 2);
  bool left = middle(r) < kDesignWidth / 2;
  Point corner = h.from <= h.to ? Point{left ? h.from : h.to, h.bottom} : Point{middle(r), r.y + r.h / 2};
  if (layout.leftHanded) {
    if (o.ui()->hasButton) r.x += kDesignWidth - h.to - h.from;
    else r.x = kDesignWidth - r.x - r.w;
    corner.x = kDesignWidth - corner.x;
  }
  float s = layout.scale();
  return onTheDesign({corner.x + (r.x - corner.x) * s, corner.y + (r.y - corner.y) * s, r.w * s, r.h * s});
}

bool overlaps(const Rect& a, const Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

/// The touch controls of a scene laid out at once: the ones left where the scene has them first,
/// then each dragged one, in the order of their names, at the place nearest the player's that
/// overlaps none laid out before it. Touch controls are a thumb's few, so a fixed number is kept.
class TouchPlaces {
 public:
  TouchPlaces(Host& host, const TouchLayout& layout) {
    eachTouchControl(host, [&](const SceneObject& c) {
      if (!layout.places.count(touchName(c))) add(c, asDesigned(c, designRect(c), layout), false);
    });
    for (const auto& dragged : layout.places)
      eachTouchControl(host, [&](const SceneObject& c) {
        if (touchName(c) != dragged.first) return;
        const TouchLayout::Place& at = dragged.second;
        float s = layout.scale(), w = c.ui()->rect.w * s, h = c.ui()->rect.h * s;
        float x = layout.leftHanded ? kDesignWidth - at.x : at.x;
        add(c, nearestFree(onTheDesign({x - w / 2, at.y - h / 2, w, h})), true);
      });
  }
  /// Where `o` goes, and the box it keeps to the screen's edges with: the controls left where the
  /// scene has them on its half move as one (a hint with its buttons), a dragged one alone.
  TouchSpot of(const SceneObject& o, const Rect& fallback) const {
    for (size_t i = 0; i < count_; ++i)
      if (placed_[i].object == &o)
        return {placed_[i].rect, placed_[i].dragged ? placed_[i].rect : half(placed_[i].rect)};
    return {fallback, fallback};
  }

 private:
  static constexpr size_t kMost = 16;
  struct Placed {
    const SceneObject* object;
    Rect rect;
    bool dragged;
  };
  void add(const SceneObject& o, const Rect& r, bool dragged) {
    if (count_ < kMost) placed_[count_++] = {&o, r, dragged};
  }
  Rect half(const Rect& r) const {
    bool left = middle(r) < kDesignWidth / 2;
    float x0 = r.x, y0 = r.y, x1 = r.x + r.w, y1 = r.y + r.h;
    for (size_t i = 0; i < count_; ++i) {
      const Rect& p = placed_[i].rect;
      if (placed_[i].dragged || (middle(p) < kDesignWidth / 2) != left) continue;
      x0 = std::min(x0, p.x);
      y0 = std::min(y0, p.y);
      x1 = std::max(x1, p.x + p.w);
      y1 = std::max(y1, p.y + p.h);
    }
    return {x0, y0, x1 - x0, y1 - y0};
  }
  bool free(const Rect& r) const {
    for (size_t i = 0; i < count_; ++i)
      if (overlaps(r, placed_[i].rect)) return false;
    return true;
  }
  /// `r`, or the nearest of the places just beside a control it would cover that is free.
  Rect nearestFree(const Rect& r) const {
    if (free(r)) return r;
    Rect best = r;
    float bestDistance = -1;
    for (size_t i = 0; i < count_; ++i) {
      const Rect& p = placed_[i].rect;
      for (Point to : {Point{p.x - r.w, r.y}, Point{p.x + p.w, r.y}, Point{r.x, p.y - r.h}, Point{r.x, p.y + p.h}}) {
        Rect c = onTheDesign({to.x, to.y, r.w, r.h});
        float d = std::abs(c.x - r.x) + std::abs(c.y - r.y);
        if (free(c) && (bestDistance < 0 || d < bestDistance)) {
          best = c;
          bestDistance = d;
        }
      }
    }
    return best;
  }
  Placed placed_[kMost];
  size_t count_ = 0;
};

TouchSpot touchSpot(const SceneObject& object, const Rect& design, const TouchLayout& layout) {
  return TouchPlaces(object.host(), layout).of(object, design);
}

/// The inverse of `shift` for a length `size` whose canvas start is `at`.
float unanchored(float at, float size, float design, float length, float before, float after) {
  float extra = length - design;
  for (float by : {before, extra - after})
    if (shift(at - by, size, design, length, before, after) == by) return at - by;
  return at - (before + extra - after) / 2;
}

}  // namespace

std::string_view touchName(const SceneObject& object) {
  std::string_view n = object.name(), prefab = "controls.";
  return n.starts_with(prefab) ? n.substr(prefab.size()) : n;
}

Rect laidOut(const SceneObject& object, const Rect& design, const TouchLayout& layout) {
  return touchSpot(object, design, layout).rect;
}

Point designCentre(Point centre, float w, float h, const Canvas& c) {
  float x = unanchored(centre.x - w / 2, w, kDesignWidth, c.w, c.safe.left, c.safe.right);
  float y = unanchored(centre.y - h / 2, h, kDesignHeight, c.h, c.safe.top, c.safe.bottom);
  return {x + w / 2, y + h / 2};
}

namespace {

bool drawsSomething(const UiControl& ui) { return ui.hasImage || ui.hasRawImage || ui.hasButton || ui.hasSlider; }

}  // namespace

Rect clearSpot(const std::vector<SceneObject*>& every, const Canvas& canvas, float side) {
  constexpr float kApart = 8;  // canvas pixels between the spot and any control
  auto clear = [&](const Rect& spot) {
    Rect wide{spot.x - kApart, spot.y - kApart, spot.w + 2 * kApart, spot.h + 2 * kApart};
    for (const SceneObject* o : every) {
      if (!o->ui() || (!drawsSomething(*o->ui()) && !o->ui()->hasText)) continue;
      const UiRect& d = o->ui()->rect;
      if (!parentControl(*o) && d.x <= 0 && d.x + d.w >= kDesignWidth) continue;  // a backdrop or a strip
      if (overlaps(wide, canvasRect(*o, canvas))) return false;
    }
    return true;
  };
  float top = canvas.safe.top + kApart, bottom = canvas.h - canvas.safe.bottom - kApart - side;
  float middle = (top + bottom) / 2;
  for (float x : {canvas.safe.left + kApart, canvas.w - canvas.safe.right - kApart - side})
    for (float off = 0; off <= (bottom - top) / 2; off += kApart)
      for (float y : {middle - off, middle + off})
        if (clear({x, y, side, side})) return {x, y, side, side};
  return {canvas.safe.left + kApart, top, side, side};
}

SceneObject* hitTest(const std::vector<SceneObject*>& shown, Point p, const Canvas& canvas) {
  for (auto it = shown.rbegin(); it != shown.rend(); ++it) {
    SceneObject* o = *it;
    if (!o->ui() || !drawsSomething(*o->ui()) || !canvasRect(*o, canvas).contains(p)) continue;
    for (SceneObject* up = o; up; up = up->parent())
      if (up->ui() && (up->ui()->hasButton || up->ui()->hasSlider)) return up;
    return nullptr;
  }
  return nullptr;
}

ButtonLook buttonLook(const UiControl& ui) {
  ButtonLook look{&ui.image.sprite, ui.image.color};
  if (!ui.hasButton) return look;
  if (!ui.button.interactable) {
    if (!ui.disabledSprite.empty())
      look.sprite = &ui.disabledSprite;
    else
      look.tint.a *= 0.5f;
  } else if (ui.button.held) {
    if (!ui.pressedSprite.empty()) {
      look.sprite = &ui.pressedSprite;
    } else {
      look.tint.r *= 0.78f;
      look.tint.g *= 0.78f;
      look.tint.b *= 0.78f;
    }
  }
  return look;
}

Rect sliderTrack(const Rect& rect) {
  float inset = std::min(rect.h / 2, rect.w / 4);
  return {rect.x + inset, rect.y, rect.w - 2 * inset, rect.h};
}

float sliderValueAt(const UiSlider& slider, const Rect& rect, float x) {
  float t = rect.w > 0 ? std::clamp((x - rect.x) / rect.w, 0.0f, 1.0f) : 0.0f;
  return slider.min + (slider.max - slider.min) * t;
}

}  // namespace host
