/*
 * Checks how a screen's shape becomes a canvas and how controls, pointers and the world's camera
 * are placed on it. The design is 1280x720; canvasFor widens or heightens it to suit the screen,
 * letterbox puts the result on the output, and anchoredRect and canvasRect move designed
 * rectangles into the room gained. The later tests build a scene in a TestWorld, enter it, and
 * pass its list of objects to the functions that choose a camera, a control or a free spot.
 * Expected numbers are worked out from the design size, so a change to it or to the canvas limits
 * changes most tables.
 */
#include <gtest/gtest.h>

#include "host/screen/ui_layout.h"
#include "host/screen/view.h"
#include "support/test_host.h"

namespace {

using host::Point;
using host::Rect;

// One side of the design is kept and the other follows the screen: 2340x1080 keeps 720 and gets
// 720 * 2340 / 1080 = 1560. The width stops at 1680 and the height at 1067. At 3840x1080 the
// 1680x720 canvas is drawn 1.5 times larger, 2520 wide, which leaves bars of (3840 - 2520) / 2 =
// 660.
TEST(SdlCanvas, TakesTheScreensShapeAndBarsOnlyBeyondTheWidestAndTallest) {
  struct Case {
    const char* shape;
    float w, h;
    float canvasW, canvasH;
    Rect box;  ///< where the canvas lands on the output
  } cases[] = {
      {"16:9", 1280, 720, 1280, 720, {0, 0, 1280, 720}},
      {"16:9 HiDPI", 2560, 1440, 1280, 720, {0, 0, 2560, 1440}},
      {"19.5:9 phone", 2340, 1080, 1560, 720, {0, 0, 2340, 1080}},
      {"20:9 phone", 2400, 1080, 1600, 720, {0, 0, 2400, 1080}},
      {"21:9", 2520, 1080, 1680, 720, {0, 0, 2520, 1080}},
      {"32:9, past the widest", 3840, 1080, 1680, 720, {660, 0, 2520, 1080}},
      {"4:3 tablet", 2048, 1536, 1280, 960, {0, 0, 2048, 1536}},
      {"5:4", 1280, 1024, 1280, 1024, {0, 0, 1280, 1024}},
      // (a whole-pixel canvas leaves a third of a pixel at each side)
      {"6:5 foldable's inner screen", 2208, 1840, 1280, 1067, {0.3f, 0, 2207.3f, 1840}},
      {"1:1, past the tallest", 1800, 1800, 1280, 1067, {0, 149.7f, 1800, 1500.5f}},
  };
  for (auto& c : cases) {
    host::Canvas canvas = host::canvasFor(c.w, c.h);
    EXPECT_FLOAT_EQ(canvas.w, c.canvasW) << c.shape;
    EXPECT_FLOAT_EQ(canvas.h, c.canvasH) << c.shape;
    Rect b = host::letterbox(canvas, c.w, c.h);
    // Half a pixel of tolerance, because the canvas is rounded to whole pixels: 1280 / 1.2 =
    // 1066.67 becomes 1067.
    EXPECT_NEAR(b.x, c.box.x, 0.5f) << c.shape;
    EXPECT_NEAR(b.y, c.box.y, 0.5f) << c.shape;
    EXPECT_NEAR(b.w, c.box.w, 0.5f) << c.shape;
    EXPECT_NEAR(b.h, c.box.h, 0.5f) << c.shape;
  }
  // The safe area arrives as parts of the screen and is kept in canvas pixels; where the design would
  // not fit inside it, the canvas grows, keeping the screen's shape.
  struct Inset {
    const char* what;
    float w, h;
    host::Insets parts;
    // A home bar of 0.1 leaves 0.9 of the height, so 720 / 0.9 = 800 and the width follows the
    // screen's shape to 1733. Corners of 0.02 at both sides give 1280 / 0.96 = 1333, and 750 high.
    float canvasW, canvasH;
  } insets[] = {
      {"notches on a wide phone: room enough", 2340, 1080, {0.05f, 0, 0.025f, 0}, 1560, 720},
      {"and a home bar", 2340, 1080, {0.05f, 0, 0.025f, 0.1f}, 1733, 800},
      {"rounded corners at 16:9", 1920, 1080, {0.02f, 0, 0.02f, 0}, 1333, 750},
      {"a tablet's rounded corners", 2048, 1536, {0.01f, 0.01f, 0.01f, 0.01f}, 1306, 980},
  };
  for (auto& c : insets) {
    host::Canvas canvas = host::canvasFor(c.w, c.h, c.parts);
    EXPECT_FLOAT_EQ(canvas.w, c.canvasW) << c.what;
    EXPECT_FLOAT_EQ(canvas.h, c.canvasH) << c.what;
    EXPECT_FLOAT_EQ(canvas.safe.left, c.parts.left * canvas.w) << c.what;
    EXPECT_FLOAT_EQ(canvas.safe.bottom, c.parts.bottom * canvas.h) << c.what;
    // The design's 1280x720 must still fit between the insets. Rounding may cost a fraction: 1333
    // * 0.96 = 1279.68.
    EXPECT_GE(canvas.w - canvas.safe.left - canvas.safe.right, 1279.5f) << c.what;
    EXPECT_GE(canvas.h - canvas.safe.top - canvas.safe.bottom, 719.5f) << c.what;
  }
}

// On the wide canvas the safe area runs from 78 to 1521. The arrow moves by the left inset, 36 +
// 78 = 114; the jump button by the 280 gained less the right inset, 1108 + 280 - 39 = 1349; the
// logo is centred on 799.5. Rectangles as wide as the design ignore the insets: the backdrop is
// scaled by 1560 / 1280 to 877.5 high and centred, so its top is at -78.75. With `fit` it keeps
// its size instead, with 140 free at each side.
TEST(SdlCanvas, ControlsKeepToTheEdgeOfTheirHalfInsideTheSafeArea) {
  host::Canvas wide = host::canvasFor(2340, 1080, {0.05f, 0, 0.025f, 0});  // 1560x720
  host::Canvas tall = host::canvasFor(2048, 1536);                         // 1280x960
  struct Case {
    const char* what;
    Rect design;
    const host::Canvas& canvas;
    bool fit;
    Rect want;
  } cases[] = {
      {"left arrow", {36, 566, 128, 128}, wide, false, {114, 566, 128, 128}},
      {"jump, right half", {1108, 548, 144, 144}, wide, false, {1349, 548, 144, 144}},
      {"logo across the middle of the safe area", {250, 34, 780, 174}, wide, false, {409.5f, 34, 780, 174}},
      {"strip across the width", {0, 0, 1280, 40}, wide, false, {0, 0, 1560, 40}},
      {"backdrop covers, cut top and bottom", {0, 0, 1280, 720}, wide, false, {0, -78.75f, 1560, 877.5f}},
      {"clip fits inside", {0, 0, 1280, 720}, wide, true, {140, 0, 1280, 720}},
      {"jump on a tall screen", {1108, 548, 144, 144}, tall, false, {1108, 788, 144, 144}},
      {"hearts on a tall screen", {24, 20, 336, 48}, tall, false, {24, 20, 336, 48}},
  };
  for (auto& c : cases) {
    Rect r = host::anchoredRect(c.design, c.canvas, c.fit);
    EXPECT_FLOAT_EQ(r.x, c.want.x) << c.what;
    EXPECT_FLOAT_EQ(r.y, c.want.y) << c.what;
    EXPECT_FLOAT_EQ(r.w, c.want.w) << c.what;
    EXPECT_FLOAT_EQ(r.h, c.want.h) << c.what;
  }
}

// The camera's size of 5 is half the height it shows, so 720 / 10 = 72 pixels a unit. World y goes
// up and canvas y down: five units above the centre is 360 - 5 * 72 = 0.
TEST(SdlView, WorldPointsLandWhereTheCameraPutsThem) {
  host::WorldView view{{2, 1, -10}, 5, {}};
  EXPECT_FLOAT_EQ(view.pixelsPerUnit(), 72);
  Point c = view.toCanvas({2, 1, 0});
  EXPECT_FLOAT_EQ(c.x, 640);
  EXPECT_FLOAT_EQ(c.y, 360);
  Point up = view.toCanvas({3, 6, 0});  // right one unit, up to the top edge
  EXPECT_FLOAT_EQ(up.x, 712);
  EXPECT_FLOAT_EQ(up.y, 0);
}

// Between equal depths the camera made first wins, so `high` is chosen until it is hidden. With no
// camera shown the result is null.
TEST(SdlView, TheShownCameraWithTheHighestDepthDrawsAndHidingSwitches) {
  testsupport::TestWorld w;
  auto& low = w.object("low");
  low.addCamera().depth = 1;
  auto& high = w.object("high");
  high.addCamera().depth = 4;
  auto& equal = w.object("equal");
  equal.addCamera().depth = 4;
  w.enter();
  EXPECT_EQ(host::worldCamera(host::shownObjects(w.host)), &high);
  high.hide();
  EXPECT_EQ(host::worldCamera(host::shownObjects(w.host)), &equal);
  equal.hide();
  EXPECT_EQ(host::worldCamera(host::shownObjects(w.host)), &low);
  low.hide();
  EXPECT_EQ(host::worldCamera(host::shownObjects(w.host)), nullptr);
}

// Hiding `b` drops `b1` too, though `b1` itself was not hidden.
TEST(SdlView, ShownObjectsSkipHiddenSubtreesAndListParentsFirst) {
  testsupport::TestWorld w;
  auto& a = w.object("a");
  auto& b = w.object("b");
  auto& a1 = w.object("a1", &a);
  auto& b1 = w.object("b1", &b);
  w.enter();
  b.hide();
  auto shown = host::shownObjects(w.host);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0], &a);
  EXPECT_EQ(shown[1], &a1);
  (void)b1;
}

struct UiWorld : testsupport::TestWorld {
  // Adds an object with a control at `r`, relative to the nearest parent that has a control.
  // Image, button, text and slider flags are left for the caller to set.
  host::SceneObject& control(const std::string& id, host::Rect r, host::SceneObject* parent = nullptr) {
    auto& o = object(id, parent);
    auto& ui = o.addUi();
    ui.rect = {r.x, r.y, r.w, r.h};
    return o;
  }
};

TEST(SdlUiLayout, ChildRectanglesAreRelativeToTheirParents) {
  UiWorld w;
  auto& panel = w.control("panel", {100, 50, 400, 300});
  auto& plain = w.object("plain", &panel);  // no control: adds no offset
  auto& button = w.control("button", {10, 20, 80, 40}, &plain);
  Rect r = host::canvasRect(button, {});
  EXPECT_FLOAT_EQ(r.x, 110);
  EXPECT_FLOAT_EQ(r.y, 70);
  EXPECT_FLOAT_EQ(r.w, 80);
  EXPECT_FLOAT_EQ(r.h, 40);
}

// The veil covers the whole design, so its children are placed as if they had no parent: the box
// gains half of the extra 280 (340 + 140) and the corner gains all of it (1164 + 280). The box is
// no cover, so its child adds to the box's place: 480 + 120 = 600.
TEST(SdlUiLayout, ChildrenOfAScreenCoverStandFreeAndOthersFollowTheirParent) {
  UiWorld w;
  auto& veil = w.control("veil", {0, 0, 1280, 720});
  auto& box = w.control("box", {340, 150, 600, 420}, &veil);
  auto& inBox = w.control("in_box", {120, 130, 150, 150}, &box);
  auto& corner = w.control("corner", {1164, 20, 96, 96}, &veil);
  host::Canvas wide = host::canvasFor(2340, 1080);  // 280 wider than the design
  EXPECT_FLOAT_EQ(host::canvasRect(box, wide).x, 480);
  EXPECT_FLOAT_EQ(host::canvasRect(box, wide).y, 150);
  EXPECT_FLOAT_EQ(host::canvasRect(inBox, wide).x, 600);
  EXPECT_FLOAT_EQ(host::canvasRect(inBox, wide).y, 280);
  EXPECT_FLOAT_EQ(host::canvasRect(corner, wide).x, 1444);
}

// A screen as the loader groups it: a panel whose rows lie on both halves, a column of like buttons
// across the middle, a back arrow apart in its corner, and hearts under a parent of their own just
// above a banner.
const char* const kGroupedScreen = R"({ "scene": "test", "objects": [
  { "id": "fondo", "ui": { "rect": [0, 0, 1280, 720], "image": "" } },
  { "id": "volver", "ui": { "rect": [28, 24, 104, 104], "button": {} } },
  { "id": "panel", "ui": { "rect": [240, 140, 500, 450], "image": "" } },
  { "id": "etiqueta", "ui": { "rect": [260, 150, 200, 50], "text": { "text": "a" } } },
  { "id": "valor", "ui": { "rect": [660, 520, 60, 50], "text": { "text": "1" } } },
  { "id": "c1", "ui": { "rect": [900, 260, 300, 80], "button": {} } },
  { "id": "c2", "ui": { "rect": [900, 360, 300, 80], "button": {} } },
  { "id": "c3", "ui": { "rect": [900, 460, 300, 80], "button": {} } },
  { "id": "hud", "children": [ { "id": "vidas", "ui": { "rect": [24, 20, 336, 48], "image": "" } } ] },
  { "id": "cinta", "ui": { "rect": [240, 80, 800, 50], "text": { "text": "b" } } } ] })";

// The wide canvas gains 400 across and the tall one 240 down. The panel stands over the middle and
// takes half, 200 or 120, and what lies on it takes the same. By its own half `valor` would have
// moved by the full 400. The column keeps its steps of 100 on the tall canvas because its three
// buttons all move by 120. The hearts stay at 24 although the banner just below them moves by 200.
TEST(SdlUiLayout, ControlsThatStandTogetherOnTheDesignMoveAsOne) {
  testsupport::TestWorld w;
  w.enterJson(kGroupedScreen);
  host::Canvas wide = host::canvasFor(2520, 1080), tall = host::canvasFor(2048, 1536);
  struct Case {
    const char* id;
    const host::Canvas& canvas;
    float x, y;
  } cases[] = {
      {"volver", wide, 28, 24},     {"volver", tall, 28, 24},  // alone in its corner
      {"panel", wide, 440, 140},    {"panel", tall, 240, 260}, {"etiqueta", wide, 460, 150},
      {"etiqueta", tall, 260, 270},                             // on the panel, not at the left edge
      {"valor", wide, 860, 520},    {"valor", tall, 660, 640},  // on the panel, not at the right edge
      {"c1", tall, 900, 380},       {"c2", tall, 900, 480},    {"c3", tall, 900, 580},  // even gaps
      {"c2", wide, 1300, 360},      {"vidas", wide, 24, 20},   {"cinta", wide, 440, 80},
  };
  for (auto& c : cases) {
    Rect r = host::canvasRect(w.obj(c.id), c.canvas);
    EXPECT_FLOAT_EQ(r.x, c.x) << c.id << " on a " << c.canvas.w << "x" << c.canvas.h << " canvas";
    EXPECT_FLOAT_EQ(r.y, c.y) << c.id << " on a " << c.canvas.w << "x" << c.canvas.h << " canvas";
  }
}

TEST(SdlUiLayout, ThePagesOwnButtonFindsASpotClearOfEveryControlShownOrNot) {
  // Chapter two's left edge: the hearts above, the turning buttons and their hidden hint below.
  const char* const level = R"({ "scene": "test", "objects": [
    { "id": "fondo", "ui": { "rect": [0, 0, 1280, 720], "image": "" } },
    { "id": "vidas", "ui": { "rect": [24, 20, 336, 120], "image": "" } },
    { "id": "girar", "children": [
      { "id": "girar_aviso", "shown": false, "ui": { "rect": [36, 300, 600, 48], "image": "" } },
      { "id": "girar_izq", "ui": { "rect": [36, 410, 112, 112], "button": {} } } ] },
    { "id": "tira", "ui": { "rect": [0, 690, 1280, 30], "image": "" } } ] })";
  // With an inset of 0.02 the narrow screen's canvas grows to 1280 / 0.98 = 1306 wide and about
  // 735 high; the wide one has room and stays at 1680x720.
  for (float width : {1280.0f, 1680.0f}) {
    testsupport::TestWorld w;
    w.enterJson(level);
    host::Canvas canvas = host::canvasFor(width, 720, {0.02f, 0, 0, 0});
    // The list holds hidden objects too; shownObjects would leave out the hint, and the spot could
    // land where it later appears.
    Rect spot = host::clearSpot(host::everyObject(w.host), canvas, 90);
    EXPECT_NEAR(spot.x, canvas.safe.left + 8, 0.01f) << "on the left edge, inside the safe area";
    // The spot keeps 8 pixels from its neighbours: the hearts end at 140 and the hint starts at
    // 300, so a spot of 90 has 148 to 292 to stand in.
    EXPECT_GE(spot.y, 148) << "below the hearts";
    EXPECT_LE(spot.y + spot.h, 292) << "above the hint, though it is hidden";
    // With the left edge taken from top to bottom, the right edge.
    w.obj("girar_aviso").ui()->rect = {0, 0, 200, 720};
    spot = host::clearSpot(host::everyObject(w.host), canvas, 90);
    EXPECT_NEAR(spot.x, canvas.w - 8 - 90, 0.01f);
    // The tolerance of 8 also takes in the grown canvas, whose middle is near 367.5.
    EXPECT_NEAR(spot.y + spot.h / 2, 360, 8) << "at the middle of the right edge";
  }
}

// The topmost image, button or slider under the point takes it, then its parents are searched for
// a button. The icon at 110 to 160 thus gives `button`. An image with no button above it, such as
// `back` or `cover`, still blocks what lies below and gives null. Right and bottom edges are
// outside: 299.9 hits the button, 300 does not.
TEST(SdlUiLayout, HitsGoToTheTopmostControlAndUpToItsButton) {
  UiWorld w;
  auto& back = w.control("back", {0, 0, 1280, 720});
  back.ui()->hasImage = true;
  auto& button = w.control("button", {100, 100, 200, 100});
  button.ui()->hasButton = true;
  auto& icon = w.control("icon", {10, 10, 50, 50}, &button);
  icon.ui()->hasImage = true;
  auto& label = w.control("label", {0, 0, 1280, 40});
  label.ui()->hasText = true;  // text takes no pointer
  auto& slider = w.control("slider", {400, 400, 300, 40});
  slider.ui()->hasSlider = true;
  auto& cover = w.control("cover", {600, 400, 200, 40});
  cover.ui()->hasImage = true;  // drawn over the slider's right end
  w.enter();
  auto shown = host::shownObjects(w.host);
  struct Case {
    Point p;
    host::SceneObject* want;
  } cases[] = {
      {{150, 150}, &button}, {{120, 120}, &button}, {{50, 20}, nullptr},   {{450, 420}, &slider},
      {{650, 420}, nullptr}, {{1000, 600}, nullptr}, {{299.9f, 199.9f}, &button}, {{300, 150}, nullptr},
  };
  for (auto& c : cases)
    EXPECT_EQ(host::hitTest(shown, c.p, {}), c.want) << c.p.x << "," << c.p.y;
  // The icon goes with its button, so the point falls through to `back`, which has no button to
  // give.
  button.hide();
  EXPECT_EQ(host::hitTest(host::shownObjects(w.host), {150, 150}, {}), nullptr);
}

// Not interactable wins over held. A state with its own sprite is drawn untinted; without one the
// normal sprite is darkened to 0.78 when pressed, or made half transparent when disabled.
TEST(SdlUiLayout, ButtonLooksFollowTheirState) {
  host::UiControl ui;
  ui.hasImage = ui.hasButton = true;
  ui.image.sprite.name = "normal";
  struct Case {
    bool interactable, held;
    std::string pressed, disabled, sprite;
    float r, a;
  } cases[] = {
      {true, false, "p", "d", "normal", 1, 1},     {true, true, "p", "d", "p", 1, 1},
      {false, false, "p", "d", "d", 1, 1},         {false, true, "p", "d", "d", 1, 1},
      {true, true, "", "", "normal", 0.78f, 1},    {false, false, "", "", "normal", 1, 0.5f},
  };
  for (auto& c : cases) {
    ui.button.interactable = c.interactable;
    ui.button.held = c.held;
    ui.pressedSprite.name = c.pressed;
    ui.disabledSprite.name = c.disabled;
    auto look = host::buttonLook(ui);
    EXPECT_EQ(look.sprite->name, c.sprite) << c.interactable << c.held << c.pressed;
    EXPECT_FLOAT_EQ(look.tint.r, c.r);
    EXPECT_FLOAT_EQ(look.tint.a, c.a);
  }
}

// The value is min + (max - min) * (x - left) / width, with the pointer held to the track: 150
// gives 50 / 200 of 100 = 25, while 50 and 400 give the ends. With min 10 and max -10 the same
// point gives 10 - 20 * 0.25 = 5.
TEST(SdlUiLayout, SliderValuesFollowThePointerAcrossTheTrack) {
  host::UiSlider s;
  s.min = 0;
  s.max = 100;
  Rect r{100, 0, 200, 20};
  struct Case {
    float x, value;
  } cases[] = {{100, 0}, {200, 50}, {300, 100}, {50, 0}, {400, 100}, {150, 25}};
  for (auto& c : cases) EXPECT_FLOAT_EQ(host::sliderValueAt(s, r, c.x), c.value) << c.x;
  s.min = 10;
  s.max = -10;  // a reversed slider
  EXPECT_FLOAT_EQ(host::sliderValueAt(s, r, 150), 5);
}

// The name is matched whatever its case and in either spelling, pausa or pause. Each control
// before `boton_PAUSA` fails one condition: hidden, not interactable, or no button.
TEST(SdlUiLayout, EscapePressesTheFirstShownPauseButtonThatAcceptsClicks) {
  UiWorld w;
  auto& hiddenPause = w.control("Pausa1", {0, 0, 10, 10});
  hiddenPause.ui()->hasButton = true;
  auto& refusing = w.control("btn_pause", {0, 0, 10, 10});
  refusing.ui()->hasButton = true;
  refusing.ui()->button.interactable = false;
  auto& image = w.control("pausa_icono", {0, 0, 10, 10});
  image.ui()->hasImage = true;
  auto& pause = w.control("boton_PAUSA", {0, 0, 10, 10});
  pause.ui()->hasButton = true;
  w.enter();
  hiddenPause.hide();
  EXPECT_EQ(host::pauseButton(host::shownObjects(w.host)), &pause);
  // The two left in the list have fitting names, but neither can be pressed, so there is no
  // fallback.
  pause.hide();
  EXPECT_EQ(host::pauseButton(host::shownObjects(w.host)), nullptr);
}

}  // namespace
