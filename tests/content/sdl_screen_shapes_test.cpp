// Every shipped scene laid out at the screen shapes players have, from a 4:3 tablet to a 21:9 phone:
// what its 16:9 layout shows together stays together. A row on a panel stays on it, a text in its box,
// controls apart stay apart, neighbours stay as near, rows and columns keep even gaps, and nothing
// leaves the safe area. (Whether a text fits its box in each language is `llavero check`'s.)
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/shipped_game.h"
#include "host/input/touch_layout.h"
#include "host/screen/ui_layout.h"
#include "host/screen/view.h"

namespace {

using testsupport::ShippedGame;

using host::Canvas;
using host::Rect;

struct Shape {
  const char* name;
  Canvas canvas;
};

/// Notches, punch holes and rounded corners as phones report them, in parts of the screen.
const Shape kShapes[] = {
    {"6:5 foldable", host::canvasFor(2208, 1840)},
    {"4:3", host::canvasFor(2048, 1536)},
    {"4:3 rounded", host::canvasFor(2048, 1536, {0.01f, 0.01f, 0.01f, 0.01f})},
    {"3:2", host::canvasFor(2160, 1440)},
    {"16:10", host::canvasFor(2560, 1600)},
    {"16:9 rounded", host::canvasFor(1920, 1080, {0.015f, 0, 0.015f, 0.02f})},
    {"18:9", host::canvasFor(2160, 1080)},
    {"19.5:9 notched", host::canvasFor(2532, 1170, {0.052f, 0, 0.052f, 0.054f})},
    {"20:9 punch hole", host::canvasFor(2400, 1080, {0.03f, 0, 0, 0})},
    {"21:9", host::canvasFor(2520, 1080)},
};

constexpr float kSlack = 0.01f;

bool overlap(const Rect& a, const Rect& b) {
  return a.x + kSlack < b.x + b.w && b.x + kSlack < a.x + a.w && a.y + kSlack < b.y + b.h && b.y + kSlack < a.y + a.h;
}

bool inside(const Rect& a, const Rect& b) {
  return a.x + kSlack >= b.x && a.y + kSlack >= b.y && a.x + a.w <= b.x + b.w + kSlack &&
         a.y + a.h <= b.y + b.h + kSlack;
}

bool coversTheDesign(const Rect& r) { return r.x <= 0 && r.y <= 0 && r.x + r.w >= 1280 && r.y + r.h >= 720; }
bool acrossTheWidth(const Rect& r) { return r.x <= 0 && r.x + r.w >= 1280; }

struct Laid {
  const host::SceneObject* object;
  Rect designed;  ///< at 16:9
  Rect r;
  /// The control covering the screen that this one is drawn over (the pause panel's veil), if any:
  /// what lies under such a veil is not seen with what lies on it.
  const host::SceneObject* veil;
};

const Canvas kDesign = host::canvasFor(1280, 720);

const host::SceneObject* veilOver(const host::SceneObject& o) {
  for (const host::SceneObject* p = o.parent(); p; p = p->parent())
    if (p->ui() && coversTheDesign(host::canvasRect(*p, kDesign))) return p;
  return nullptr;
}

/// The scene's controls at 16:9 and on `canvas`, the touch buttons as `touch` lays them out.
std::vector<Laid> layout(host::Host& host, Canvas canvas, const host::TouchLayout& touch) {
  Canvas design = kDesign;
  design.touch = canvas.touch = &touch;
  std::vector<Laid> out;
  for (host::SceneObject* o : host::everyObject(host))
    if (o->ui()) out.push_back({o, host::canvasRect(*o, design), host::canvasRect(*o, canvas), veilOver(*o)});
  return out;
}

/// Side by side or one above the other, at most a finger's breadth apart: a label and its box, a hint
/// and its buttons. (The hearts above a level's banner are neighbours of another parent, and keep to
/// their corner.)
bool neighbours(const Rect& a, const Rect& b) {
  constexpr float kFinger = 16;
  bool across = a.y < b.y + b.h && b.y < a.y + a.h, along = a.x < b.x + b.w && b.x < a.x + a.w;
  float dx = std::max(a.x - b.x - b.w, b.x - a.x - a.w), dy = std::max(a.y - b.y - b.h, b.y - a.y - a.h);
  return (across && dx <= kFinger) || (along && dy <= kFinger);
}

bool sameGaps(const Laid& a, const Laid& b) {
  return std::abs((b.r.x - a.r.x) - (b.designed.x - a.designed.x)) < 0.01f &&
         std::abs((b.r.y - a.r.y) - (b.designed.y - a.designed.y)) < 0.01f;
}

/// Runs of three or more alike controls in a row or a column with even gaps on the design.
std::vector<std::vector<const Laid*>> evenRuns(const std::vector<Laid>& laid) {
  std::vector<std::vector<const Laid*>> runs;
  for (const Laid& a : laid)
    for (const Laid& b : laid) {
      const Rect &p = a.designed, &q = b.designed;
      if (&a == &b || p.w != q.w || p.h != q.h) continue;
      bool row = p.y == q.y && q.x > p.x + p.w, column = p.x == q.x && q.y > p.y + p.h;
      if (!row && !column) continue;
      float step = row ? q.x - p.x : q.y - p.y;
      std::vector<const Laid*> run{&a, &b};
      for (bool more = true; more;) {
        more = false;
        for (const Laid& c : laid) {
          const Rect& last = run.back()->designed;
          Rect want = row ? Rect{last.x + step, last.y, last.w, last.h} : Rect{last.x, last.y + step, last.w, last.h};
          if (c.designed.x == want.x && c.designed.y == want.y && c.designed.w == want.w && c.designed.h == want.h) {
            run.push_back(&c);
            more = true;
            break;
          }
        }
      }
      if (run.size() >= 3) runs.push_back(run);
    }
  return runs;
}

TEST(ScreenShapes, EveryShippedSceneKeepsItsArrangement) {
  ShippedGame game;
  host::TouchLayout asShipped, largeForTheLeftHand;
  largeForTheLeftHand.size = host::TouchLayout::Large;
  largeForTheLeftHand.leftHanded = true;
  int pairs = 0, runs = 0;
  for (const std::string& scene : game.assets.sceneNames()) {
    ASSERT_TRUE(game.host->loadNow(scene)) << scene;
    for (const Shape& shape : kShapes)
      for (const host::TouchLayout* touch : {&asShipped, &largeForTheLeftHand}) {
        const Canvas& c = shape.canvas;
        std::vector<Laid> laid = layout(*game.host, c, *touch);
        Rect safe{c.safe.left, c.safe.top, c.w - c.safe.left - c.safe.right, c.h - c.safe.top - c.safe.bottom};
        for (const Laid& a : laid) {
          const std::string& name = a.object->name();
          if (!coversTheDesign(a.designed)) {
            Rect wanted = acrossTheWidth(a.designed) ? Rect{a.r.x, safe.y, a.r.w, safe.h} : safe;
            EXPECT_TRUE(inside(a.r, wanted))
                << scene << " at " << shape.name << ": " << name << " leaves the safe area";
          }
          for (const Laid& b : laid) {
            if (&a == &b || coversTheDesign(b.designed) || a.veil != b.veil) continue;
            ++pairs;
            if (inside(a.designed, b.designed)) {
              EXPECT_TRUE(inside(a.r, b.r))
                  << scene << " at " << shape.name << ": " << name << " leaves " << b.object->name();
            } else if (!overlap(a.designed, b.designed) && &a < &b) {
              EXPECT_FALSE(overlap(a.r, b.r))
                  << scene << " at " << shape.name << ": " << name << " runs into " << b.object->name();
              if (a.object->parent() == b.object->parent() && neighbours(a.designed, b.designed)) {
                EXPECT_TRUE(sameGaps(a, b))
                    << scene << " at " << shape.name << ": " << name << " moves away from " << b.object->name();
              }
            }
          }
        }
        for (const auto& run : evenRuns(laid)) {
          ++runs;
          for (size_t i = 2; i < run.size(); ++i) {
            const Rect &p = run[i - 2]->r, &q = run[i - 1]->r, &s = run[i]->r;
            EXPECT_NEAR(s.x - q.x, q.x - p.x, 0.01f) << scene << " at " << shape.name << ": " << run[i]->object->name();
            EXPECT_NEAR(s.y - q.y, q.y - p.y, 0.01f) << scene << " at " << shape.name << ": " << run[i]->object->name();
          }
        }
      }
  }
  EXPECT_GT(pairs, 20000) << "the scenes hardly held any controls";
  EXPECT_GT(runs, 10) << "no menu column or row of keys was looked at";
}

}  // namespace
