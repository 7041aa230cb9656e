#include <gtest/gtest.h>

#include "host/sdl/offscreen.h"
#include "support/test_host.h"

namespace {

constexpr uint32_t kRed = 0xFFFF0000, kBlue = 0xFF0000FF, kGreen = 0xFF00FF00;

/// The camera at (0, 0) with half height 5: 72 canvas pixels a unit, drawn into a 1280x720 output.
struct RenderWorld : testsupport::TestWorld {
  host::sdl::OffscreenRenderer out{std::string(LLAVERO_TEST_DATA) + "/sdl", host.log(), 1280, 720};

  RenderWorld() {
    auto& cam = object("camera");
    cam.setLocalPosition({0, 0, -10});
    auto& c = cam.addCamera();
    c.size = 5;
    c.background = {0, 0, 0, 1};
  }
  host::SceneObject& sprite(const std::string& id, const std::string& art, host::Vec3 at, bool flip = false) {
    auto& o = object(id);
    o.setLocalPosition(at);
    auto& s = o.addSprite();
    s.sprite.name = art;
    s.width = s.height = 2;
    s.flipX = flip;
    return o;
  }
  host::sdl::Image draw() {
    out.draw(host);
    return out.image();
  }
};

TEST(SdlRender, SpritesLandWhereTheCameraPutsThemAndMirroredOnesAreMirrored) {
  RenderWorld w;
  w.sprite("plain", "halves", {-4, 0, 0});        // canvas centre (352, 360), 144 px square
  w.sprite("mirrored", "halves", {4, 2, 0}, true);  // canvas centre (928, 216)
  w.enter();
  auto img = w.draw();
  ASSERT_EQ(img.width, 1280);
  EXPECT_EQ(img.at(352 - 36, 360), kRed);
  EXPECT_EQ(img.at(352 + 36, 360), kBlue);
  EXPECT_EQ(img.at(928 - 36, 216), kBlue);
  EXPECT_EQ(img.at(928 + 36, 216), kRed);
  EXPECT_EQ(img.at(352 - 80, 360), 0xFF000000u);  // just outside the sprite: background
  EXPECT_EQ(img.at(640, 100), 0xFF000000u);
}

TEST(SdlRender, HiddenObjectsAndChildrenOfHiddenObjectsAreNotDrawn) {
  RenderWorld w;
  auto& hidden = w.sprite("hidden", "green", {0, 0, 0});
  auto& parent = w.object("parent");
  auto& child = w.sprite("child", "green", {3, 0, 0});
  child.setParent(&parent);
  w.enter();
  EXPECT_EQ(w.draw().at(640, 360), kGreen);
  hidden.hide();
  parent.hide();
  auto img = w.draw();
  EXPECT_EQ(img.at(640, 360), 0xFF000000u);
  EXPECT_EQ(img.at(640 + 216, 360), 0xFF000000u);
}

TEST(SdlRender, HigherSortingOrderDrawsOnTopAndCameraSwitchesMoveTheView) {
  RenderWorld w;
  auto& back = w.sprite("back", "green", {0, 0, 0});
  back.sprite()->sortingOrder = 5;
  auto& front = w.sprite("front", "halves", {0, 0, 0});
  front.sprite()->sortingOrder = 1;
  auto& other = w.object("other");
  other.setLocalPosition({-4, 0, -10});
  auto& otherCamera = other.addCamera();
  otherCamera.depth = 3;
  otherCamera.background = {0.5f, 0.5f, 0.5f, 1};
  other.hide();
  w.enter();
  EXPECT_EQ(w.draw().at(640 - 36, 360), kGreen);  // order 5 over order 1
  other.show();  // the deeper camera looks at x -4: the sprites move right by 4 units
  auto img = w.draw();
  EXPECT_EQ(img.at(640 + 288, 360), kGreen);
  EXPECT_EQ(img.at(640, 360), 0xFF808080u);  // its own background
}

TEST(SdlRender, UiImagesDrawOverTheWorldInTheirCanvasRectangles) {
  RenderWorld w;
  w.sprite("world", "halves", {0, 0, 0});
  auto& panel = w.object("panel");
  auto& ui = panel.addUi();
  ui.rect = {600, 320, 20, 20};
  ui.hasImage = true;
  ui.image.sprite.name = "green";
  w.enter();
  auto img = w.draw();
  EXPECT_EQ(img.at(610, 330), kGreen);
  EXPECT_EQ(img.at(590, 330), kRed);
}

TEST(SdlRender, AWideOutputLetterboxesTheCanvas) {
  testsupport::TestWorld w;
  host::sdl::OffscreenRenderer out(std::string(LLAVERO_TEST_DATA) + "/sdl", w.host.log(), 1920, 720);
  auto& cam = w.object("camera");
  cam.addCamera().background = {0, 1, 0, 1};
  w.enter();
  out.draw(w.host);
  auto img = out.image();
  EXPECT_EQ(img.at(100, 360), 0xFF000000u);  // bar
  EXPECT_EQ(img.at(960, 360), kGreen);
  EXPECT_EQ(img.at(1800, 360), 0xFF000000u);
}

}  // namespace
