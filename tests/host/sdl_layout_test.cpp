#include <gtest/gtest.h>

#include "host/sdl/ui_layout.h"
#include "host/sdl/view.h"
#include "support/test_host.h"

namespace {

using host::sdl::Point;
using host::sdl::Rect;

TEST(SdlLetterbox, KeepsTheCanvasAspectWithBarsOnTwoSides) {
  struct Case {
    float w, h;
    Rect box;
  } cases[] = {
      {1280, 720, {0, 0, 1280, 720}},      {640, 360, {0, 0, 640, 360}},
      {1280, 1024, {0, 152, 1280, 720}},   {1920, 720, {320, 0, 1280, 720}},
      {2560, 1440, {0, 0, 2560, 1440}},
  };
  for (auto& c : cases) {
    Rect b = host::sdl::letterbox(c.w, c.h);
    EXPECT_FLOAT_EQ(b.x, c.box.x) << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(b.y, c.box.y) << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(b.w, c.box.w) << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(b.h, c.box.h) << c.w << "x" << c.h;
  }
}

TEST(SdlLetterbox, WindowPointsMapToCanvasPixels) {
  struct Case {
    Point window;
    float w, h;
    Point canvas;
  } cases[] = {
      {{640, 360}, 1280, 720, {640, 360}},  {{320, 180}, 640, 360, {640, 360}},
      {{320, 152}, 1280, 1024, {320, 0}},   {{1600, 360}, 1920, 720, {1280, 360}},
      {{100, 360}, 1920, 720, {-220, 360}},  // in the left bar
  };
  for (auto& c : cases) {
    Point p = host::sdl::windowToCanvas(c.window, c.w, c.h);
    EXPECT_FLOAT_EQ(p.x, c.canvas.x);
    EXPECT_FLOAT_EQ(p.y, c.canvas.y);
  }
}

TEST(SdlView, WorldPointsLandWhereTheCameraPutsThem) {
  host::sdl::WorldView view{{2, 1, -10}, 5};
  EXPECT_FLOAT_EQ(view.pixelsPerUnit(), 72);
  Point c = view.toCanvas({2, 1, 0});
  EXPECT_FLOAT_EQ(c.x, 640);
  EXPECT_FLOAT_EQ(c.y, 360);
  Point up = view.toCanvas({3, 6, 0});  // right one unit, up to the top edge
  EXPECT_FLOAT_EQ(up.x, 712);
  EXPECT_FLOAT_EQ(up.y, 0);
}

TEST(SdlView, TheShownCameraWithTheHighestDepthDrawsAndHidingSwitches) {
  testsupport::TestWorld w;
  auto& low = w.object("low");
  low.addCamera().depth = 1;
  auto& high = w.object("high");
  high.addCamera().depth = 4;
  auto& equal = w.object("equal");
  equal.addCamera().depth = 4;
  w.enter();
  EXPECT_EQ(host::sdl::worldCamera(host::sdl::shownObjects(w.host)), &high);
  high.hide();
  EXPECT_EQ(host::sdl::worldCamera(host::sdl::shownObjects(w.host)), &equal);
  equal.hide();
  EXPECT_EQ(host::sdl::worldCamera(host::sdl::shownObjects(w.host)), &low);
  low.hide();
  EXPECT_EQ(host::sdl::worldCamera(host::sdl::shownObjects(w.host)), nullptr);
}

TEST(SdlView, ShownObjectsSkipHiddenSubtreesAndListParentsFirst) {
  testsupport::TestWorld w;
  auto& a = w.object("a");
  auto& b = w.object("b");
  auto& a1 = w.object("a1", &a);
  auto& b1 = w.object("b1", &b);
  w.enter();
  b.hide();
  auto shown = host::sdl::shownObjects(w.host);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0], &a);
  EXPECT_EQ(shown[1], &a1);
  (void)b1;
}

struct UiWorld : testsupport::TestWorld {
  host::SceneObject& control(const std::string& id, host::sdl::Rect r, host::SceneObject* parent = nullptr) {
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
  Rect r = host::sdl::canvasRect(button);
  EXPECT_FLOAT_EQ(r.x, 110);
  EXPECT_FLOAT_EQ(r.y, 70);
  EXPECT_FLOAT_EQ(r.w, 80);
  EXPECT_FLOAT_EQ(r.h, 40);
}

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
  auto shown = host::sdl::shownObjects(w.host);
  struct Case {
    Point p;
    host::SceneObject* want;
  } cases[] = {
      {{150, 150}, &button}, {{120, 120}, &button}, {{50, 20}, nullptr},   {{450, 420}, &slider},
      {{650, 420}, nullptr}, {{1000, 600}, nullptr}, {{299.9f, 199.9f}, &button}, {{300, 150}, nullptr},
  };
  for (auto& c : cases)
    EXPECT_EQ(host::sdl::hitTest(shown, c.p), c.want) << c.p.x << "," << c.p.y;
  button.hide();
  EXPECT_EQ(host::sdl::hitTest(host::sdl::shownObjects(w.host), {150, 150}), nullptr);
}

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
    auto look = host::sdl::buttonLook(ui);
    EXPECT_EQ(look.sprite.name, c.sprite) << c.interactable << c.held << c.pressed;
    EXPECT_FLOAT_EQ(look.tint.r, c.r);
    EXPECT_FLOAT_EQ(look.tint.a, c.a);
  }
}

TEST(SdlUiLayout, SliderValuesFollowThePointerAcrossTheTrack) {
  host::UiSlider s;
  s.min = 0;
  s.max = 100;
  Rect r{100, 0, 200, 20};
  struct Case {
    float x, value;
  } cases[] = {{100, 0}, {200, 50}, {300, 100}, {50, 0}, {400, 100}, {150, 25}};
  for (auto& c : cases) EXPECT_FLOAT_EQ(host::sdl::sliderValueAt(s, r, c.x), c.value) << c.x;
  s.min = 10;
  s.max = -10;  // a reversed slider
  EXPECT_FLOAT_EQ(host::sdl::sliderValueAt(s, r, 150), 5);
}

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
  EXPECT_EQ(host::sdl::pauseButton(host::sdl::shownObjects(w.host)), &pause);
  pause.hide();
  EXPECT_EQ(host::sdl::pauseButton(host::sdl::shownObjects(w.host)), nullptr);
}

}  // namespace
