/*
 * Checks the SDL renderer and its texture cache off screen, by reading pixels back and by counting
 * misses, uploads and bytes. A renderer test builds a scene, calls enter(), draws, and then
 * changes the scene and draws again with the same renderer, so what that renderer keeps between
 * frames is tested as well. Expected positions follow from the view: with half height 5, a world
 * point (x, y) lands on pixel (640 + 72x, 360 - 72y). The cache tests leave scenes out: they queue
 * rasters with prepare(), turn them into textures with collect() and fetch them with get(), on a
 * software renderer that must outlive the cache.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <optional>
#include <thread>
#include <vector>

#include "host/screen/view.h"
#include "host/sdl/offscreen.h"
#include "host/sdl/texture_cache.h"
#include "support/test_host.h"

namespace {

// Pixels are 32-bit words with alpha in the top byte, then red, green and blue; opaque black is
// therefore 0xFF000000.
constexpr uint32_t kRed = 0xFFFF0000, kBlue = 0xFF0000FF, kGreen = 0xFF00FF00;

/// The camera at (0, 0) with half height 5: 72 canvas pixels a unit, drawn into a 1280x720 output.
struct RenderWorld : testsupport::TestWorld {
  // Declared in the derived struct, so the base world and its log exist before the renderer takes
  // them.
  host::sdl::OffscreenRenderer out{std::string(LLAVERO_TEST_DATA) + "/sdl", host.log(), 1280, 720};

  // 720 pixels over 2 x 5 units give the 72 pixels a unit. The background is opaque black, which
  // the tests read as "nothing drawn here".
  RenderWorld() {
    auto& cam = object("camera");
    cam.setLocalPosition({0, 0, -10});
    auto& c = cam.addCamera();
    c.size = 5;
    c.background = {0, 0, 0, 1};
  }
  // Each sprite is 2 x 2 units, so 144 pixels square and 72 pixels from centre to edge. The
  // returned reference lets a test go on to set order, colour or parent.
  host::SceneObject& sprite(const std::string& id, const std::string& art, host::Vec3 at, bool flip = false) {
    auto& o = object(id);
    o.setLocalPosition(at);
    auto& s = o.addSprite();
    s.sprite.name = art;
    s.width = s.height = 2;
    s.flipX = flip;
    return o;
  }
  // Returns the output as it stands after the draw, whether or not the draw had anything new to
  // paint.
  host::sdl::Image draw() {
    out.draw(host);
    return out.image();
  }
};

// The mirrored sprite at (4, 2) lands on x 640 + 4 * 72 = 928 and y 360 - 2 * 72 = 216, since
// canvas y grows downwards. Probes 36 pixels either side of a centre hit the middle of each
// 72-pixel half, well away from the edge between the colours.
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

// The child is never hidden itself, only its parent, so its pixel at 640 + 3 * 72 = 856 shows that
// hiding reaches down the hierarchy. The first draw proves that the centre was green before
// anything was hidden.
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
  // The sprite with the higher order is created first, so creation order alone would give the
  // wrong picture.
  auto& back = w.sprite("back", "green", {0, 0, 0});
  back.sprite()->sortingOrder = 5;
  auto& front = w.sprite("front", "halves", {0, 0, 0});
  front.sprite()->sortingOrder = 1;
  auto& other = w.object("other");
  other.setLocalPosition({-4, 0, -10});
  auto& otherCamera = other.addCamera();
  otherCamera.depth = 3;
  otherCamera.background = {0.5f, 0.5f, 0.5f, 1};
  // Hidden before the first frame, so the camera at the origin is the one in use until show() is
  // called.
  other.hide();
  w.enter();
  EXPECT_EQ(w.draw().at(640 - 36, 360), kGreen);  // order 5 over order 1
  other.show();  // the deeper camera looks at x -4: the sprites move right by 4 units
  auto img = w.draw();
  EXPECT_EQ(img.at(640 + 288, 360), kGreen);
  // The centre is now 4 units left of the sprites, so only background is there. A channel of 0.5
  // becomes 0.5 * 255 = 127.5, rounded up to 0x80.
  EXPECT_EQ(img.at(640, 360), 0xFF808080u);  // its own background
}

/// Each channel within 3 of the expected: the driver's blending rounds its own way.
::testing::AssertionResult near(uint32_t got, uint32_t want) {
  // Goes from blue in the low byte up to alpha. The bytes are turned into int before subtracting,
  // so a difference below zero does not wrap; 0x7F against 0x80 is 1 apart and passes.
  for (int shift = 0; shift < 32; shift += 8) {
    int a = static_cast<int>((got >> shift) & 0xFF), b = static_cast<int>((want >> shift) & 0xFF);
    if (std::abs(a - b) > 3) return ::testing::AssertionFailure() << std::hex << got << " is not near " << want;
  }
  return ::testing::AssertionSuccess();
}

TEST(SdlRender, OverlappingSpritesPaintInOrderAndAKeptRendererDrawsWhatAFreshOneDrawsAfterChanges) {
  // Along the row y 360: "ahead" 496..640 (turned round, so blue on the left), "over" 604..748
  // (mirrored: blue, then red; half see-through), "tinted" 712..856 (green at half strength, the
  // same order as "over" and later, so above it), and "under" 568..712, last in the scene but in
  // an order below "over". Each step draws on with the same renderer.
  RenderWorld w;
  auto& over = w.sprite("over", "halves", {0.5f, 0, 0}, true);
  over.sprite()->sortingOrder = 2;
  over.sprite()->color = {1, 1, 1, 0.5f};
  auto& ahead = w.sprite("ahead", "halves", {-1, 0, 0});
  ahead.sprite()->sortingOrder = -1;
  ahead.setLocalRotation(host::Quat::euler(0, 0, 180));
  auto& tinted = w.sprite("tinted", "green", {2, 0, 0});
  tinted.sprite()->sortingOrder = 2;
  tinted.sprite()->color = {0.5f, 0.5f, 0.5f, 1};
  auto& under = w.sprite("under", "green", {0, 0, 0});
  under.sprite()->sortingOrder = 1;
  w.enter();
  // Every probe is on the row y 360, so x alone places it.
  struct Probe {
    int x;
    uint32_t colour;
    const char* what;
  };
  // Changes add up: each step starts from the scene the step before it left, and its probes hold
  // only at that point in the order.
  struct Step {
    const char* what;
    std::function<void()> change;
    std::vector<Probe> probes;
  };
  // At x 620 the blue half of "over" at strength 0.5 lies on the green of "under", which gives
  // half of each: 0xFF008080. At x 700 it is the red half, hence 0xFF808000. At x 730 "tinted" is
  // opaque, so nothing of "over" shows through, and its green is halved to 0x80.
  const Step steps[] = {
      {"first frame",
       [] {},
       {{520, kBlue, "the turned sprite alone"},
        {590, kGreen, "a higher order over a lower one"},
        {620, 0xFF008080, "half-seen blue over green"},
        {700, 0xFF808000, "half-seen red over green"},
        {730, 0xFF008000, "the later of one order on top, tinted"},
        {800, 0xFF008000, "tinted over the background"}}},
      {"an order raised over the rest", [&] { under.sprite()->sortingOrder = 3; }, {{620, kGreen, "raised"}}},
      {"a colour and a facing changed",
       [&] {
         // No longer mirrored, "over" is red from 604 to 676 and blue from there to 748. The probe
         // at x 745 lies in the blue part, under "tinted", which now lets half of it through.
         over.sprite()->color = {1, 1, 1, 1};
         over.sprite()->flipX = false;
         tinted.sprite()->color = {1, 1, 1, 0.5f};
       },
       {{745, 0xFF008080, "half-seen green over blue, as it now faces"}}},
      {"one sprite hidden and one added",
       [&] {
         // The new sprite is centred on 640 - 3 * 72 = 424 and spans 352 to 496, so x 380 is in
         // its red half. x 520 lay under "ahead" alone, so hiding that one leaves background.
         ahead.hide();
         auto& late = w.host.scene()->create("late");
         late.setLocalPosition({-3, 0, 0});
         auto& s = late.addSprite();
         s.sprite.name = "halves";
         s.width = s.height = 2;
         s.sortingOrder = 2;
       },
       {{380, kRed, "the added sprite"}, {520, 0xFF000000, "the hidden one gone"}}},
  };
  for (const Step& step : steps) {
    step.change();
    auto kept = w.draw();
    for (const Probe& p : step.probes) EXPECT_TRUE(near(kept.at(p.x, 360), p.colour)) << step.what << ": " << p.what;
    // A renderer without earlier frames is the reference: a pixel that differs means the kept one
    // still held something from before the change. Both blend through the same driver, so this
    // comparison is exact where the probes allow a tolerance.
    host::sdl::OffscreenRenderer fresh{std::string(LLAVERO_TEST_DATA) + "/sdl", w.host.log(), 1280, 720};
    fresh.draw(w.host);
    auto drawn = fresh.image();
    long differing = 0;
    for (size_t i = 0; i < drawn.pixels.size(); ++i) differing += drawn.pixels[i] != kept.pixels[i];
    EXPECT_EQ(differing, 0) << step.what << ": pixels the renderer that drew the frames before paints otherwise";
  }
}

// draw() returns whether it painted anything, and that result is what this test checks.
TEST(SdlStillFrames, AFrameIsDrawnOnlyWhenWhatItWouldShowDiffersFromTheOutput) {
  // Each change is drawn once; the same frame again draws nothing and leaves the pixels as they were.
  RenderWorld w;
  auto& hero = w.sprite("hero", "halves", {0, 0, 0});
  auto& label = w.object("label");
  auto& ui = label.addUi();
  ui.rect = {0, 0, 400, 100};
  ui.hasText = true;
  ui.text.text = "1";
  ui.text.fontSize = 40;
  w.enter();
  // There is no earlier output to match, so the first frame has to be drawn; it is also the
  // starting point for the "nothing" step.
  ASSERT_TRUE(w.out.draw(w.host)) << "the first frame";
  struct Step {
    const char* what;
    // The steps build on each other: the move in depth keeps the x of 0.5 set earlier, so only z
    // differs from the frame before it.
    std::function<void()> change;
    bool drawn;
  };
  const Step steps[] = {
      {"nothing", [] {}, false},
      {"a sprite moved", [&] { hero.setLocalPosition({0.5f, 0, 0}); }, true},
      {"its strength", [&] { hero.sprite()->color.a = 0.5f; }, true},
      {"its facing", [&] { hero.sprite()->flipX = true; }, true},
      {"a text", [&] { ui.text.text = "2"; }, true},
      {"a move in depth, which the picture does not show", [&] { hero.setLocalPosition({0.5f, 0, 1}); }, false},
      {"hidden", [&] { hero.hide(); }, true},
  };
  for (const Step& step : steps) {
    step.change();
    EXPECT_EQ(w.out.draw(w.host), step.drawn) << step.what;
    // Copied before the second draw, so that the pixels can be compared with those after it.
    const host::sdl::Image before = w.out.image();
    EXPECT_FALSE(w.out.draw(w.host)) << step.what << ", drawn again";
    EXPECT_TRUE(before.pixels == w.out.image().pixels) << step.what;
  }
}

TEST(SdlStillFrames, AnAnimationIsDrawnAtItsOwnRateAndAGlitchStandsStillWithGameTime) {
  RenderWorld w;
  auto& flag = w.sprite("flag", "halves", {0, 0, 0});
  // Two pictures at ten a second: at 60 frames a second the picture changes about every sixth
  // frame.
  flag.addAnimator().clips.push_back({"", {{"halves"}, {"green"}}, 10, true});
  w.object("tear").addGlitch();
  w.enter();
  w.out.draw(w.host);
  // Steps game time one frame at a time and counts the draws that painted, the bool adding 0 or 1.
  auto drawnIn = [&](int frames) {
    int drawn = 0;
    for (int i = 0; i < frames; ++i) {
      w.frames(1);
      drawn += w.out.draw(w.host);
    }
    return drawn;
  };
  // The glitch tears anew at every frame of game time; the clip alone changes ten times a second.
  EXPECT_EQ(drawnIn(60), 60);
  w.host.scene()->find("tear")->hide();
  // Takes in the disappearance of the glitch, which is a change of its own and must not count
  // towards the clip.
  w.out.draw(w.host);
  // One more or less is allowed, since the 60 frames may begin anywhere within a picture of the
  // clip.
  EXPECT_NEAR(drawnIn(60), 10, 1);
  // Paused, neither moves.
  w.host.scene()->find("tear")->show();
  // Frames still run, but game time stands. The draw that follows takes in the glitch coming back,
  // so the count starts from a settled picture.
  w.host.time().setTimeScale(0);
  w.out.draw(w.host);
  EXPECT_EQ(drawnIn(30), 0);
}

// The sprite is moved by the camera's offset times its factor. With factor 0.5 and the camera at
// (4, 1) it moves by (2, 0.5), so it sits 2 units left of and half a unit below the view's centre:
// x 640 - 144 = 496, y 360 + 36 = 396.
TEST(SdlRender, AParallaxSpriteIsDrawnAndCulledWhereTheCameraOffsetTimesItsFactorMovesIt) {
  struct Case {
    float factor;
    host::Vec3 at, camera;
    int x, y;  // canvas centre once the camera has moved
  };
  // The last two cases test culling. From x 5 with the camera at 20, factor 0.75 moves the sprite
  // by 15 to the centre of the view, though its own place is out of sight. Factor 0 leaves it 15
  // units to the left, at 640 - 1080 = -440, where nothing may show.
  Case cases[] = {
      {0, {0, 0, 0}, {4, 1, -10}, 352, 432},     // moves with the world, as without the field
      {0.5f, {0, 0, 0}, {4, 1, -10}, 496, 396},  // half the way
      {1, {0, 0, 0}, {4, 1, -10}, 640, 360},     // fixed to the camera
      {0.75f, {5, 0, 0}, {20, 0, -10}, 640, 360},  // far off the canvas at its own place
      {0, {5, 0, 0}, {20, 0, -10}, -440, 360},
  };
  for (const Case& c : cases) {
    RenderWorld w;
    w.sprite("far", "green", c.at).sprite()->parallax = c.factor;
    w.enter();
    // The view before the camera moves. Its offset is zero, so each factor must leave the sprite
    // at its own place, x 640 or 1000.
    host::WorldView start{{0, 0, -10}, 5, {}};
    host::Point first = start.toCanvas(c.at);
    if (first.x >= 0) {
      EXPECT_EQ(w.draw().at(static_cast<int>(first.x), static_cast<int>(first.y)), kGreen) << c.factor;
    }
    w.host.find("camera")->setLocalPosition(c.camera);
    w.draw();
    auto img = w.draw();
    // Samples every eighth pixel both ways. A square 144 pixels wide holds 18 such columns and 18
    // such rows wherever it starts, so the count shows both its size and that no second copy was
    // drawn.
    int green = 0;
    for (int y = 0; y < 720; y += 8)
      for (int x = 0; x < 1280; x += 8) green += img.at(x, y) == kGreen;
    // A negative x marks the case in which the sprite must be out of sight: its right edge would
    // be at -440 + 72 = -368.
    if (c.x < 0) {
      EXPECT_EQ(green, 0) << c.factor;
      continue;
    }
    EXPECT_EQ(img.at(c.x, c.y), kGreen) << c.factor;
    EXPECT_EQ(img.at(c.x - 80, c.y), 0xFF000000u) << c.factor;
    EXPECT_EQ(img.at(c.x + 80, c.y), 0xFF000000u) << c.factor;
    EXPECT_EQ(green, 18 * 18) << "one 144-pixel square, nowhere else; factor " << c.factor;
  }
}

// One object repeating its art over a size draws what one object per tile draws, pixel for pixel,
// as it stands, turned and scaled; a run of ground is then one object with one collider.
TEST(SdlRender, ATiledSpriteDrawsWhatOneSpritePerTileDraws) {
  struct Case {
    const char* what;
    float degrees;
    host::Vec3 scale;
  } cases[] = {{"as it stands", 0, {1, 1, 1}}, {"turned", 90, {1, 1, 1}}, {"scaled and mirrored", 0, {-1, 0.5f, 1}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Builds a new world for each call, so the two pictures share no renderer, cache or scene.
    auto drawn = [&](bool tiled) {
      RenderWorld w;
      auto& run = w.object("run");
      run.setLocalPosition({-1, 0.5f, 0});
      run.setLocalRotation(host::Quat::euler(0, 0, c.degrees));
      run.setLocalScale(c.scale);
      if (tiled) {
        auto& s = run.addSprite();
        s.sprite.name = "halves";
        // 6 x 4 units in tiles of 2 make three columns and two rows, matching the six objects of
        // the other branch.
        s.width = 6, s.height = 4;
        s.tileWidth = s.tileHeight = 2;
      } else {
        for (int i = 0; i < 6; ++i) {
          auto& tile = w.sprite("tile" + std::to_string(i), "halves", {});
          // The parent comes first and the local values after it, so that they count from the run,
          // and its turn and scale apply to each tile. Tile 4, for instance, is column 1 of row 1,
          // at (0, 1).
          tile.setParent(&run);
          tile.setLocalPosition({-2.0f + 2 * (i % 3), -1.0f + 2 * (i / 3), 0});
          tile.setLocalRotation(host::Quat::euler(0, 0, 0));
          tile.setLocalScale({1, 1, 1});
        }
      }
      w.enter();
      return w.draw();
    };
    host::sdl::Image one = drawn(true), many = drawn(false);
    ASSERT_EQ(one.pixels.size(), many.pixels.size());
    EXPECT_TRUE(one.pixels == many.pixels);
    // Two blank pictures would be equal too. This pixel is the centre of the run, which stays put
    // however the run is turned or scaled.
    EXPECT_NE(one.at(640 - 72, 360 - 36), 0xFF000000u) << "the run is drawn at all";
  }
}

TEST(SdlRender, UiImagesDrawOverTheWorldInTheirCanvasRectangles) {
  RenderWorld w;
  w.sprite("world", "halves", {0, 0, 0});
  auto& panel = w.object("panel");
  auto& ui = panel.addUi();
  // Covers x 600 to 620 and y 320 to 340, inside the red half of the sprite (568 to 640). Green at
  // (610, 330) therefore means the image lies on top, and red at (590, 330) that it ends where it
  // should.
  ui.rect = {600, 320, 20, 20};
  ui.hasImage = true;
  ui.image.sprite.name = "green";
  w.enter();
  auto img = w.draw();
  EXPECT_EQ(img.at(610, 330), kGreen);
  EXPECT_EQ(img.at(590, 330), kRed);
}

// The scene holds looks that the first frame does not show: a mirrored hero, the other pictures of
// a clip, a pressed button and a hidden second camera. Their rasters must be ready beforehand, so
// that none of the steps causes a miss.
TEST(SdlRender, AStorySceneDrawsEveryCameraAndLookWithoutRasterisingInAFrame) {
  RenderWorld w;
  auto& hero = w.sprite("hero", "halves", {-4, 0, 0});
  auto& runner = w.sprite("runner", "green", {4, 0, 0});
  host::AnimationClip run{"correr", {{"halves"}, {"green"}}, 10, true};
  runner.addAnimator().clips = {run};
  auto& far = w.object("far");  // the cut to a wider shot: half height 10, 36 pixels a unit
  far.setLocalPosition({0, 0, -10});
  far.addCamera().size = 10;
  far.camera()->depth = 2;
  // Hidden until the cut. Its scale of 36 pixels a unit needs rasters of other sizes than the
  // first camera does.
  far.hide();
  auto& button = w.object("button");
  auto& ui = button.addUi();
  ui.rect = {20, 20, 50, 50};
  ui.hasImage = ui.hasButton = true;
  ui.image.sprite.name = "green";
  ui.pressedSprite.name = "halves";
  w.enter();

  struct Step {
    const char* what;
    std::function<void()> change;
  };
  Step steps[] = {
      {"first frame", [] {}},
      {"hero turns round", [&] { hero.sprite()->flipX = true; }},
      {"runner runs", [&] { runner.animator()->setBool("correr", true); }},
      {"button held", [&] { ui.button.held = true; }},
      {"camera cut", [&] { far.show(); }},
      {"hero turns back under the wide camera", [&] { hero.sprite()->flipX = false; }},
  };
  for (auto& step : steps) {
    step.change();
    w.draw();
    w.draw();
    EXPECT_EQ(w.out.rasterMisses(), 0) << step.what;
  }
  // Under the wide camera the hero is 72 pixels wide around 640 - 144 = 496; 18 pixels left of
  // that is the middle of its left half, red again since the last step.
  EXPECT_EQ(w.draw().at(640 - 4 * 36 - 18, 360), kRed) << "the wide shot shows the hero at its size";

  hero.sprite()->width = 3;  // a size no camera of the scene was prepared for: one raster made late
  w.draw();
  EXPECT_EQ(w.out.rasterMisses(), 1);
}

// The 1280-pixel canvas sits in the middle of 1920 pixels, leaving a bar of 320 on each side. The
// camera's background is green, so black at x 100 and 1800 shows that it does not spill into the
// bars.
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

TEST(SdlRender, ARasterOfSeveralBandsDrawsWithoutASeamPlainScaledOrTurned) {
  // 2000 x 700 px is two bands; 8000 x 2800 is past the raster bounds, so a smaller raster drawn scaled.
  struct Case {
    const char* what;
    float width, height, turn;
    int fromX, toX, y;  ///< a row that must be green throughout
    int x, fromY, toY;  ///< and a column
  };
  // A height of 700 pixels spans y 10 to 710, so the column from 11 to 708 stays clear of the
  // edges. Turned a quarter, the sprite spans x 290 to 990 and is taller than the output, so the
  // row is the one cut short.
  const Case cases[] = {
      {"plain", 2000 / 72.0f, 700 / 72.0f, 0, 0, 1279, 360, 640, 11, 708},
      {"scaled", 8000 / 72.0f, 700 / 72.0f, 0, 0, 1279, 360, 640, 11, 708},
      {"turned a quarter", 2000 / 72.0f, 700 / 72.0f, 90, 292, 987, 360, 640, 0, 719},
  };
  for (const Case& c : cases) {
    RenderWorld w;
    auto& big = w.sprite("big", "green", {0, 0, 0});
    big.sprite()->width = c.width;
    big.sprite()->height = c.height;
    big.setLocalRotation(host::Quat::euler(0, 0, c.turn));
    w.enter();
    auto img = w.draw();
    // Bands are stacked by rows, so their seams lie across the column, or across the row once the
    // sprite is turned. Testing each pixel finds a seam wherever it falls, and ASSERT stops at the
    // first bad one.
    for (int x = c.fromX; x <= c.toX; ++x) ASSERT_EQ(img.at(x, c.y), kGreen) << c.what << " at x " << x;
    for (int y = c.fromY; y <= c.toY; ++y) ASSERT_EQ(img.at(c.x, y), kGreen) << c.what << " at y " << y;
    if (c.turn == 0) {
      // The unturned sprite begins at y 10, so y 4 is background; turned, it covers the top of the
      // output too.
      EXPECT_EQ(img.at(640, 4), 0xFF000000u) << c.what << ": above the sprite";
    }
  }
}

TEST(SdlRender, ArtPastTheRasterBoundsIsDrawnOneToOneByItsTilesInSightWithoutASeam) {
  // "halves" 9000 x 800 px about the canvas centre: red to about x 640, blue from there (mirrored: the
  // other way), its tiles' edges at x 236, 748, 1260 and y 472; too large for one raster, so in tiles.
  for (bool mirrored : {false, true}) {
    RenderWorld w;
    auto& big = w.sprite("big", "halves", {0, 0, 0}, mirrored);
    // The art starts at 640 - 4500 = -3860 across and 360 - 400 = -40 down. Tile edges 512 pixels
    // apart then give x 236, which is -3860 + 8 * 512, and y 472, which is -40 + 512.
    big.sprite()->width = 9000 / 72.0f;
    big.sprite()->height = 800 / 72.0f;
    w.enter();
    auto img = w.draw();
    const uint32_t left = mirrored ? kBlue : kRed, right = mirrored ? kRed : kBlue;
    // Probes on both sides of a tile edge would show a gap or an overlap. x 636 and 643 keep a
    // little away from the middle, where the two colours meet.
    for (int x : {0, 235, 236, 636}) EXPECT_EQ(img.at(x, 360), left) << "mirrored " << mirrored << " at x " << x;
    for (int x : {643, 747, 748, 1259, 1260, 1279})
      EXPECT_EQ(img.at(x, 360), right) << "mirrored " << mirrored << " at x " << x;
    for (int y : {0, 471, 472, 719}) EXPECT_EQ(img.at(300, y), left) << "mirrored " << mirrored << " at y " << y;
    EXPECT_EQ(w.out.rasterMisses(), 0) << "the tiles in sight are planned with the scene";
  }
}

TEST(SdlTextureCache, ALargeRasterBecomesTexturesABandAtATimeOverSeveralCollects) {
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
  ASSERT_NE(renderer, nullptr);
  {
    // The inner block ends the cache before the renderer it draws with is destroyed.
    host::Log log;
    using host::sdl::TextureCache;
    TextureCache cache(renderer, std::string(LLAVERO_TEST_DATA) + "/sdl/sprites", log);
    const host::sdl::RasterKey key{"green", 2048, 1500};  // 3 megapixels: three bands
    cache.prepare(key);
    // 1024 x 1024 is a single band, so with the three of the first raster at least four collects
    // have to make something.
    cache.prepare({"halves", 1024, 1024});
    long collects = 0, before = 0;
    // collect(false) does not wait for rasters, so the loop polls until both are textures, and the
    // deadline turns a raster that never comes into a failure rather than a hang.
    for (auto start = std::chrono::steady_clock::now(); cache.size() < 2;) {
      ASSERT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20)) << "never ready";
      cache.collect(false);
      EXPECT_LE(cache.uploadedPixels() - before, TextureCache::kBandPixels) << "one collect made too much";
      // Many passes find nothing ready; only those that made pixels count.
      if (cache.uploadedPixels() > before) ++collects;
      before = cache.uploadedPixels();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_GE(collects, 4);
    auto t = cache.get(key);
    ASSERT_TRUE(t);
    ASSERT_EQ(t.bands->size(), 3u);
    int rows = 0;
    // Each band must start where the one before it ended, so that together they cover the 1500
    // rows without gap or overlap.
    for (const auto& b : *t.bands) {
      EXPECT_EQ(b.y, rows);
      rows += b.height;
    }
    EXPECT_EQ(rows, 1500);
    EXPECT_EQ(cache.misses(), 0);
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(target);
}

TEST(SdlTextureCache, AMissDrawsTheNearestReadyRasterOfTheArtUntilItsOwnIsMade) {
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
  ASSERT_NE(renderer, nullptr);
  // Measures the first band only, which is the whole raster at these small sizes.
  auto size = [](const host::sdl::SpriteTexture& t) {
    int w = 0, h = 0;
    SDL_QueryTexture(t.bands->front().texture, nullptr, nullptr, &w, &h);
    return std::pair{w, h};
  };
  {
    host::Log log;
    host::sdl::TextureCache cache(renderer, std::string(LLAVERO_TEST_DATA) + "/sdl/sprites", log);
    cache.prepare({"halves", 32, 32});
    cache.prepare({"halves", 8, 8});
    cache.collect(true);
    EXPECT_EQ(cache.misses(), 0);

    host::sdl::RasterKey wanted{"halves", 40, 24, true};
    auto standIn = cache.get(wanted);
    EXPECT_EQ(cache.misses(), 1);
    EXPECT_EQ(size(standIn), (std::pair{32, 32})) << "the nearest in size";
    EXPECT_FALSE(standIn.mirroredX) << "the renderer mirrors a stand-in itself";

    // The miss itself asked for the raster: no prepare() was called for this key, yet it is there
    // after the wait.
    cache.collect(true);
    auto own = cache.get(wanted);
    EXPECT_EQ(size(own), (std::pair{40, 24}));
    EXPECT_TRUE(own.mirroredX);
    EXPECT_FALSE(cache.get({"no_such_art", 8, 8}));
    EXPECT_EQ(cache.misses(), 1) << "art that does not exist is not a raster to wait for";
    // The missing art is the one thing logged; the miss before it is only counted.
    EXPECT_EQ(log.lines().size(), 1u);
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(target);
}

TEST(SdlTextureCache, ForgottenArtIsReadAgainFromItsFileAndMissingArtOnceItExists) {
  testsupport::TempDir dir;
  auto png = [&](const std::string& name, int side) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, kRed);
    IMG_SavePNG(s, (dir.path() + "/" + name + ".png").c_str());
    SDL_FreeSurface(s);
  };
  // Gives 0 for an empty result, so art that was not found fails the comparison and is not
  // dereferenced.
  auto width = [](const host::sdl::SpriteTexture& t) {
    int w = 0, h = 0;
    if (t) SDL_QueryTexture(t.bands->front().texture, nullptr, nullptr, &w, &h);
    return w;
  };
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
  ASSERT_NE(renderer, nullptr);
  {
    host::Log log;
    // Created this way, the cache answers get() at once and in the file's own size: the keys below
    // ask for 4 x 4, yet the widths follow the files, 6 and 2.
    host::sdl::TextureCache cache(renderer, dir.path(), log, true);
    png("caja", 4);
    EXPECT_EQ(width(cache.get({"caja", 4, 4})), 4);
    EXPECT_FALSE(cache.get({"nueva", 4, 4}));

    // The file changes under a texture already made; the cache must not notice by itself.
    png("caja", 6);
    png("nueva", 2);
    EXPECT_EQ(width(cache.get({"caja", 4, 4})), 4) << "kept until told";
    cache.forget("caja");
    // Forgetting also works for a name that was looked up and not found, so a file that appeared
    // later can be picked up.
    cache.forget("nueva");
    EXPECT_EQ(width(cache.get({"caja", 4, 4})), 6);
    EXPECT_EQ(width(cache.get({"nueva", 4, 4})), 2);
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(target);
}

/// A texture cache drawing into a small software renderer.
struct CacheWorld {
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
  host::Log log;
  // Optional so that the destructor can end it early, ahead of the renderer and surface it depends
  // on.
  std::optional<host::sdl::TextureCache> cache;
  CacheWorld() { cache.emplace(renderer, std::string(LLAVERO_TEST_DATA) + "/sdl/sprites", log); }
  ~CacheWorld() {
    // The order matters: the cache first, then the renderer its textures belong to, then the
    // surface the renderer draws on.
    cache.reset();
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
  }
  /// One frame: the collect before it, then drawing `keys`.
  void frame(std::initializer_list<host::sdl::RasterKey> keys) {
    cache->collect(false);
    for (auto& k : keys) cache->get(k);
  }
};

TEST(SdlTextureCache, KeepsToItsBudgetDroppingTheLeastRecentlyDrawnButNeverTheLastFrames) {
  CacheWorld w;
  auto& cache = *w.cache;
  const host::sdl::RasterKey a{"green", 100, 100}, b{"halves", 100, 100}, c{"green", 100, 90}, d{"halves", 100, 90},
      e{"green", 100, 80};
  // Four bytes a pixel and room for three rasters of 100 x 100, 120000 bytes. a, b and c take
  // 116000 of them; d's 36000 no longer fit.
  cache.setBudget(3 * 4 * 100 * 100);
  for (auto& k : {a, b, c}) cache.prepare(k);
  cache.collect(true);
  EXPECT_EQ(cache.bytes(), 4 * (100 * 100 * 2 + 100 * 90));
  w.frame({c});
  w.frame({a, c});  // b was drawn longest ago
  cache.prepare(d);
  // Making d would bring the total to 152000. Dropping b leaves 112000, within the budget.
  cache.collect(true);
  EXPECT_LE(cache.bytes(), cache.budget());
  w.frame({a, c, d});
  EXPECT_EQ(cache.misses(), 0);
  w.frame({b});
  EXPECT_EQ(cache.misses(), 1) << "b went to make room";

  // Over a budget smaller than one frame's rasters, only what that frame did not draw goes.
  cache.collect(true);
  // The budget is now 40000 bytes, while a, c and d together take 112000. They stay because the
  // last frame drew them, and e's arrival must not push them out.
  cache.setBudget(4 * 100 * 100);
  w.frame({a, c, d});
  cache.prepare(e);
  cache.collect(true);
  // Counted from here, so that misses in the frames before do not matter.
  const long misses = cache.misses();
  w.frame({a, c, d});
  EXPECT_EQ(cache.misses(), misses);
  w.frame({b});
  EXPECT_EQ(cache.misses(), misses + 1);
}

TEST(SdlTextureCache, APlanPastTheBudgetMakesSpareRastersOnlyWhileTheyFitAndDropsThemBeforeKeptOnes) {
  CacheWorld w;
  auto& cache = *w.cache;
  using Want = host::sdl::TextureCache::Want;
  const host::sdl::RasterKey a{"green", 100, 100}, b{"halves", 100, 100}, c{"green", 100, 90}, d{"halves", 100, 90},
      e{"green", 100, 80};
  cache.setBudget(3 * 4 * 100 * 100);
  cache.beginPlan();
  cache.prepare(a);
  // a and b take 80000 of the 120000 bytes. The spare c brings that to 116000 and is made; the
  // spare d would make it 152000 and is left out.
  cache.prepare(b);
  cache.prepare(c, Want::Spare);
  cache.prepare(d, Want::Spare);  // past the budget
  cache.collect(true);
  EXPECT_EQ(cache.size(), 3u);
  // Two frames that draw nothing, so no raster is held by having been drawn in the last one.
  w.frame({});
  w.frame({});
  // e needs 32000 bytes on top of 116000. Dropping the spare c is enough: 112000 remain.
  cache.prepare(e);  // a kept one that does not fit: the spare one goes, though the kept a is older
  cache.collect(true);
  EXPECT_LE(cache.bytes(), cache.budget());
  w.frame({a, b, e});
  EXPECT_EQ(cache.misses(), 0);
  w.frame({c});
  EXPECT_EQ(cache.misses(), 1) << "the spare raster made room";
  w.frame({d});
  EXPECT_EQ(cache.misses(), 2) << "the one past the budget was never made";
}

TEST(SdlTextureCache, RastersWaitTheirTurnSoFewAreHeldBesideTheirTextures) {
  CacheWorld w;
  auto& cache = *w.cache;
  using host::sdl::TextureCache;
  // A budget of 1 GiB, so that nothing is dropped for room and only the limit on rasters in flight
  // is at work.
  cache.setBudget(1L << 30);
  for (int i = 0; i < 6; ++i) {
    // The heights differ to make six separate keys. Rasters still waiting for their turn do not
    // count as in flight, which is how six can be queued under the limit.
    cache.prepare({"green", 2048, 1000 + i});  // 8 MB each
    EXPECT_LE(cache.inFlightBytes(), TextureCache::kInFlightBytes);
  }
  long most = 0;
  for (auto start = std::chrono::steady_clock::now(); cache.size() < 6;) {
    ASSERT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20)) << "never ready";
    cache.collect(false);
    // The peak is taken after each collect, since finished rasters make way for waiting ones
    // there.
    most = std::max(most, cache.inFlightBytes());
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_LE(most, TextureCache::kInFlightBytes);
  EXPECT_EQ(cache.inFlightBytes(), 0);

  // A miss goes ahead of a plan's waiting rasters, and waiting for all takes in everything.
  for (int i = 0; i < 6; ++i) cache.prepare({"halves", 2048, 1000 + i});
  cache.get({"green", 640, 360});
  cache.collect(true);
  // The six green ones from before, the six queued here and the one that was missed.
  EXPECT_EQ(cache.size(), 13u);
}

}  // namespace
