// The player's touch layout: a button is hit where it is drawn, however it was resized, swapped for
// the left hand or dragged, on a 16:9 canvas and on a wider one with its buttons anchored to the edges.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "host/input/touch_layout.h"
#include "host/screen/touch_editor.h"
#include "host/screen/ui_layout.h"
#include "host/screen/view.h"
#include "support/test_host.h"

namespace {

using host::TouchLayout;
using host::Point;
using host::Rect;

// The tests take their numbers from these rectangles. The arrows start 36 from the left edge, izq
// covering x 36 to 164 and der 188 to 316, while saltar covers 1108 to 1252 at the lower right.
const char* const kLevel = R"({ "scene": "test", "objects": [
  { "id": "fondo", "ui": { "rect": [0, 0, 1280, 720], "image": "" } },
  { "id": "controls", "children": [
    { "id": "izq", "ui": { "rect": [36, 566, 128, 128], "button": {} } },
    { "id": "der", "ui": { "rect": [188, 566, 128, 128], "button": {} } },
    { "id": "fuerza", "ui": { "rect": [964, 590, 112, 112], "button": {} } },
    { "id": "saltar", "ui": { "rect": [1108, 548, 144, 144], "button": {} } } ] },
  { "id": "girar", "children": [
    { "id": "girar_izq", "ui": { "rect": [36, 410, 112, 112], "button": {} } },
    { "id": "girar_aviso", "ui": { "rect": [36, 352, 600, 48], "image": "" } } ] } ] })";

// girar_aviso is left out because it has an image and no button; the overlap test has its own
// list, which includes it.
const char* const kButtons[] = {"izq", "der", "fuerza", "saltar", "girar_izq"};

struct Level {
  testsupport::TestWorld w;
  TouchLayout layout;
  /// `editor`: the layout editor's screen (it holds "tactil_editor").
  explicit Level(bool editor = false) {
    std::string text = kLevel;
    // The first bracket opens the objects array, so the marker object goes in front of the others,
    // and its trailing comma joins it to them.
    if (editor) text.insert(text.find("[") + 1, R"({ "id": "tactil_editor" },)");
    w.enterJson(text);
    w.frames(1);
  }
  host::SceneObject* find(const char* id) { return w.find(id); }
  // The canvas keeps a pointer to this Level's layout, not a copy. A test can therefore change the
  // hand or a place after making the canvas and see it at once, and the Level has to outlive the
  // canvases it hands out.
  host::Canvas canvas(float width) {
    host::Canvas c{width, 720, {}};
    c.touch = &layout;
    return c;
  }
  Rect drawn(const char* id, const host::Canvas& c) { return host::canvasRect(w.obj(id), c); }
  host::SceneObject* hit(Point p, const host::Canvas& c) {
    return host::hitTest(host::shownObjects(w.host), p, c);
  }
};

Point centre(const Rect& r) { return {r.x + r.w / 2, r.y + r.h / 2}; }

TEST(SdlTouchLayout, EveryButtonIsHitAtItsDrawnCentreHoweverItIsLaidOut) {
  struct Case {
    const char* what;
    int size;
    bool leftHanded;
    bool moveJump;
  } cases[] = {
      {"as designed", TouchLayout::Medium, false, false}, {"small", TouchLayout::Small, false, false},
      {"large", TouchLayout::Large, false, false},        {"left-handed", TouchLayout::Medium, true, false},
      {"large, left-handed, jump dragged", TouchLayout::Large, true, true},
  };
  for (const auto& c : cases)
    for (float width : {1280.0f, 1560.0f}) {
      Level l;
      l.layout.size = c.size;
      l.layout.leftHanded = c.leftHanded;
      if (c.moveJump) l.layout.places["saltar"] = {640, 200};
      auto canvas = l.canvas(width);
      for (const char* id : kButtons) {
        Rect r = l.drawn(id, canvas);
        // Comparing with the object itself, not just with any hit, also fails a button whose
        // centre is covered by another one.
        EXPECT_EQ(l.hit(centre(r), canvas), l.find(id)) << c.what << " at " << width << ": " << id;
        EXPECT_GE(r.y, 0) << c.what << ": " << id;
        EXPECT_LE(r.y + r.h, 720.01f) << c.what << ": " << id;
        EXPECT_NEAR(r.w, l.w.obj(id).ui()->rect.w * l.layout.scale(), 0.01f) << c.what << ": " << id;
      }
    }
}

TEST(SdlTouchLayout, TheLeftHandSwapsTheGroupsAndKeepsTheArrowsInOrder) {
  Level l;
  l.layout.leftHanded = true;
  auto canvas = l.canvas(1280);
  Rect izq = l.drawn("izq", canvas), der = l.drawn("der", canvas), saltar = l.drawn("saltar", canvas);
  EXPECT_GT(izq.x, 640);
  // Flipping each button on its own would put izq at 1280 - 36 - 128 = 1116 and der at 1280 - 188
  // - 128 = 964, the wrong way round, so the group has to move as one block.
  EXPECT_LT(izq.x, der.x) << "the left arrow stays left of the right one";
  EXPECT_FLOAT_EQ(der.x + der.w, 1280 - 36) << "the group keeps its margin, on the other edge";
  EXPECT_LT(saltar.x + saltar.w, 640);
  EXPECT_FLOAT_EQ(l.drawn("girar_izq", canvas).x, izq.x) << "the steering buttons stay over the arrows";
  // The hint starts at the same left margin as the arrows, so it has to end at the same 1244 on
  // the other side, although it is 600 wide.
  Rect hint = l.drawn("girar_aviso", canvas);
  EXPECT_FLOAT_EQ(hint.x + hint.w, 1280 - 36);
  // Where the right arrow was drawn before, a touch now finds the jump button.
  EXPECT_EQ(l.hit({252, 630}, canvas), l.find("saltar"));
}

TEST(SdlTouchLayout, ADraggedButtonIsDrawnAndHitWhereTheFingerLeftIt) {
  for (float width : {1280.0f, 1560.0f}) {
    Level l(true);
    l.layout.size = TouchLayout::Large;
    auto canvas = l.canvas(width);
    auto shown = host::shownObjects(l.w.host);
    host::TouchEditor editor;
    using P = host::TouchEditor::Pointer;
    Point from = centre(l.drawn("saltar", canvas));
    // Pressing 10 right of and 5 below the centre shows that the grip is kept: released at (300,
    // 160), the button is centred at (290, 155) and does not jump to the finger.
    EXPECT_EQ(editor.pointer(l.w.host, 1, {from.x + 10, from.y + 5}, true, false, shown, canvas, l.layout), P::Dragging);
    // The two flags stand for press and release, so this call with neither is a plain move; its
    // point leaves no trace in the final place.
    EXPECT_EQ(editor.pointer(l.w.host, 1, {400, 300}, false, false, shown, canvas, l.layout), P::Dragging);
    EXPECT_EQ(editor.pointer(l.w.host, 1, {300, 160}, false, true, shown, canvas, l.layout), P::Placed);
    Point now = centre(l.drawn("saltar", canvas));
    EXPECT_NEAR(now.x, 290, 0.5f) << width;  // held 10 px right of its centre
    EXPECT_NEAR(now.y, 155, 0.5f) << width;
    EXPECT_EQ(l.hit(now, canvas), l.find("saltar"));
    EXPECT_NE(l.hit(from, canvas), l.find("saltar")) << "nothing of it is left where it was";
    // A touch on no button is not a drag.
    EXPECT_EQ(editor.pointer(l.w.host, 2, {640, 100}, true, false, shown, canvas, l.layout), P::Passed);
  }
  // Off the editor's screen a button takes its press as usual.
  Level level;
  // Without tactil_editor in the scene, a press on the same button comes back as Passed and starts
  // no drag.
  host::TouchEditor editor;
  auto canvas = level.canvas(1280);
  EXPECT_EQ(editor.pointer(level.w.host, 1, centre(level.drawn("saltar", canvas)), true, false,
                           host::shownObjects(level.w.host), canvas, level.layout),
            host::TouchEditor::Pointer::Passed);
}

TEST(SdlTouchLayout, NoTouchControlRunsIntoAnotherHoweverItIsLaidOut) {
  struct Case {
    const char* what;
    int size;
    bool leftHanded;
    std::map<std::string, TouchLayout::Place> places;
  } cases[] = {
      {"large", TouchLayout::Large, false, {}},
      {"large, left-handed", TouchLayout::Large, true, {}},
      {"small, left-handed", TouchLayout::Small, true, {}},
      {"jump dropped on the right arrow", TouchLayout::Medium, false, {{"saltar", {252, 630}}}},
      {"jump moved beside the arrows, then the left hand", TouchLayout::Large, true, {{"saltar", {420, 600}}}},
      {"two dropped on one spot, left-handed",
       TouchLayout::Large,
       true,
       {{"saltar", {640, 300}}, {"fuerza", {640, 300}}}},
      {"jump dragged where the left hand puts the arrows", TouchLayout::Medium, true, {{"saltar", {180, 630}}}},
  };
  const char* const controls[] = {"izq", "der", "fuerza", "saltar", "girar_izq", "girar_aviso"};
  for (const auto& c : cases)
    for (float width : {1280.0f, 1560.0f}) {
      Level l;
      l.layout.size = c.size;
      l.layout.leftHanded = c.leftHanded;
      // Places are given in the right hand's terms, so a left-handed case mirrors them: on the
      // 1280 canvas {180, 630} would come to x 1100, among the swapped arrows, and something has
      // to give way.
      l.layout.places.insert(c.places.begin(), c.places.end());
      auto canvas = l.canvas(width);
      for (const char* a : controls)
        for (const char* b : controls) {
          // Ordering by name takes each pair once and skips a control against itself, so the six
          // controls give 15 pairs.
          if (std::string(a) >= b) continue;
          Rect ra = l.drawn(a, canvas), rb = l.drawn(b, canvas);
          // Two rectangles are apart when one ends before the other starts on either axis; sharing
          // an edge counts as apart.
          bool apart = ra.x + ra.w <= rb.x || rb.x + rb.w <= ra.x || ra.y + ra.h <= rb.y || rb.y + rb.h <= ra.y;
          EXPECT_TRUE(apart) << c.what << " at " << width << ": " << a << " runs into " << b;
        }
    }
}

TEST(SdlTouchLayout, TheLeftHandMirrorsADraggedButtonAndTheEditorKeepsItsPlace) {
  Level l(true);
  l.layout.places["saltar"] = {900, 200};  // placed with the right hand, high on the right
  auto canvas = l.canvas(1280);
  l.layout.leftHanded = true;
  EXPECT_FLOAT_EQ(centre(l.drawn("saltar", canvas)).x, 380) << "mirrored, as the groups are";
  EXPECT_FLOAT_EQ(centre(l.drawn("saltar", canvas)).y, 200);
  // Dragged with the left hand, it stays where the finger left it, and back with the right hand it is
  // mirrored again.
  host::TouchEditor editor;
  auto shown = host::shownObjects(l.w.host);
  // The press is exactly on the centre, so there is no offset and the button's centre ends at the
  // release point itself.
  Point from = centre(l.drawn("saltar", canvas));
  editor.pointer(l.w.host, 1, from, true, false, shown, canvas, l.layout);
  editor.pointer(l.w.host, 1, {300, 260}, false, true, shown, canvas, l.layout);
  EXPECT_FLOAT_EQ(centre(l.drawn("saltar", canvas)).x, 300);
  EXPECT_FLOAT_EQ(centre(l.drawn("saltar", canvas)).y, 260);
  l.layout.leftHanded = false;
  // 1280 - 300 = 980, so a place set while left-handed is stored in the same terms as one set with
  // the right hand.
  EXPECT_FLOAT_EQ(centre(l.drawn("saltar", canvas)).x, 980);
}

}  // namespace
