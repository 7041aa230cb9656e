/*
 * Checks the host's own logic without opening a window, mostly as tables of cases run through one
 * function. The tests share no state and pass time in as plain numbers, so results do not depend
 * on how fast the machine runs. In the parts that work frame by frame the order of calls matters:
 * changes go in, a frame begins or time is advanced, and then the outcome is read.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>
#include <vector>

#include <SDL.h>

#include "host/input/key_mixer.h"
#include "host/input/key_names.h"
#include "host/run/test_ads.h"
#include "host/sdl/animation_clock.h"
#include "host/sdl/frame_stats.h"
#include "host/sdl/motion_smoothing.h"
#include "host/sdl/svg_stretch.h"
#include "host/sdl/window.h"
#include "support/test_host.h"

namespace {

using host::sdl::MotionSmoothing;
using host::sdl::Pose;

TEST(SdlMotionSmoothing, DrawsBetweenTheLastTwoStepsByTheStepFraction) {
  // The number given to beginFrame() is the step count, and the last argument of pose() is how far
  // time has run towards the next step. Just the address of key is used, to tell objects apart.
  MotionSmoothing m;
  int key;
  m.beginFrame(0);
  m.pose(&key, {{0, 0, 0}, 0}, 0.5f);
  m.endFrame();
  m.beginFrame(1);  // one step moved it to x 1
  Pose p = m.pose(&key, {{1, 0, 0}, 90}, 0.25f);
  m.endFrame();
  EXPECT_FLOAT_EQ(p.position.x, 0.25f);
  EXPECT_FLOAT_EQ(p.angle, 22.5f);
  m.beginFrame(1);  // no step this frame: time moved on towards the next
  // The count is still 1, so the blend from 0 to 1 has to go on; starting afresh from this pose
  // would draw x 1 at once.
  p = m.pose(&key, {{1, 0, 0}, 90}, 0.75f);
  m.endFrame();
  EXPECT_FLOAT_EQ(p.position.x, 0.75f);
  m.beginFrame(2);  // a step that did not move it: it comes to rest
  p = m.pose(&key, {{1, 0, 0}, 90}, 0.1f);
  m.endFrame();
  EXPECT_FLOAT_EQ(p.position.x, 1);
}

TEST(SdlMotionSmoothing, MovesOutsideStepsAndJumpsAreDrawnAtOnce) {
  MotionSmoothing m;
  int key;
  m.beginFrame(0);
  m.pose(&key, {{0, 0, 0}, 0}, 0);
  m.endFrame();
  m.beginFrame(0);  // moved by a frame hook, not a step
  // A blend would give 0.25, but with the count unchanged there is no step to spread the move
  // over.
  EXPECT_FLOAT_EQ(m.pose(&key, {{0.5f, 0, 0}, 0}, 0.5f).position.x, 0.5f);
  m.endFrame();
  m.beginFrame(1);  // a step far away: a respawn
  EXPECT_FLOAT_EQ(m.pose(&key, {{50, 0, 0}, 0}, 0.5f).position.x, 50);
  m.endFrame();
}

TEST(SdlMotionSmoothing, TurnsTheShortWayAndForgetsObjectsNotDrawn) {
  MotionSmoothing m;
  int key;
  m.beginFrame(0);
  m.pose(&key, {{}, 350}, 0);
  m.endFrame();
  m.beginFrame(1);
  // The short way from 350 to 10 passes through 0, and halfway is 0 or 360, which remainder() both
  // turns into 0. The long way round would give 180.
  EXPECT_NEAR(std::remainder(m.pose(&key, {{}, 10}, 0.5f).angle, 360.0f), 0, 1e-4);
  m.endFrame();
  // A frame without a pose() call for key must drop its stored pose, or the next one would blend
  // from x 0 and draw 1.
  m.beginFrame(2);
  m.endFrame();  // not drawn this frame
  m.beginFrame(3);
  EXPECT_FLOAT_EQ(m.pose(&key, {{2, 0, 0}, 0}, 0.5f).position.x, 2);  // fresh: no blend from old data
  m.endFrame();
}

TEST(SdlKeyMixer, AKeyIsHeldWhileAnySourceHoldsIt) {
  host::Input input;
  host::KeyMixer keys(input);
  keys.set(host::Key::D, host::kKeyboard, true);
  keys.set(host::Key::D, host::kPadButton, true);
  input.beginFrame();
  EXPECT_TRUE(input.pressed(host::Key::D));
  // The pad button still holds D, so this must not reach the game as a release.
  keys.set(host::Key::D, host::kKeyboard, false);
  input.beginFrame();
  EXPECT_TRUE(input.held(host::Key::D));
  EXPECT_FALSE(input.released(host::Key::D));
  keys.releaseAll(host::kPadButton);
  input.beginFrame();
  EXPECT_FALSE(input.held(host::Key::D));
  EXPECT_TRUE(input.released(host::Key::D));
}

TEST(SdlKeyMixer, StickWalkingHasHysteresis) {
  // From rest 0.4 is too little to start walking and 0.6 is enough; once walking, 0.4 on the same
  // side keeps going and 0.2 stops. The gap keeps a stick held near one threshold from flickering.
  // After -1, 0.4 gives 0: the easier limit holds for the old side alone.
  struct Case {
    float axis;
    int previous, want;
  } cases[] = {{0.6f, 0, 1}, {0.4f, 0, 0}, {0.4f, 1, 1}, {0.2f, 1, 0}, {-0.6f, 1, -1},
               {-0.4f, -1, -1}, {-0.4f, 0, 0}, {0.0f, -1, 0}, {0.4f, -1, 0}};
  for (auto& c : cases) EXPECT_EQ(host::stickDirection(c.axis, c.previous), c.want) << c.axis << " " << c.previous;
}

// The one list of key and button names is SDL's own spelling: the window's name for a key is the
// name a script and settings.ini use for it.
TEST(SdlKeyNames, EveryBindableNameIsSdlsNameForItsKeyAndButton) {
  for (const char* name : host::keyNames()) {
    SDL_Keycode k = SDL_GetKeyFromName(name);
    EXPECT_NE(k, SDLK_UNKNOWN) << name;
    // SDL's lookup ignores case, so the key is turned back into a name to catch different
    // capitals.
    EXPECT_STREQ(SDL_GetKeyName(k), name);
  }
  for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b) {
    const char* sdl = SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(b));
    EXPECT_EQ(host::padButtonName(b), sdl) << b;
    EXPECT_EQ(SDL_GameControllerGetButtonFromString(host::padButtonName(b).c_str()), b);
  }
}

TEST(SdlTestAds, BecomesReadyAfterADelayAndFinishesAfterTheVideo) {
  // Two clocks drive the ads: update() passes game time, for the loading delay and the handing out
  // of results, and advance() passes the video's time.
  host::TestAds ads;
  EXPECT_FALSE(ads.isReady("rewardedVideo"));
  ads.initialize("1234567", true);
  ads.update(host::TestAds::kReadyDelay / 2);
  EXPECT_FALSE(ads.isReady("rewardedVideo"));
  ads.update(host::TestAds::kReadyDelay);
  ASSERT_TRUE(ads.isReady("rewardedVideo"));
  std::vector<host::ShowResult> results;
  ads.show("rewardedVideo", [&](host::ShowResult r) { results.push_back(r); });
  EXPECT_TRUE(ads.showing());
  EXPECT_FALSE(ads.isReady("rewardedVideo"));
  // If this skip counted, the result at the end would be Skipped, not Finished.
  ads.skip();  // not yet offered
  ads.advance(host::TestAds::kLength - 0.5f);
  // Half a second is left, and the count rounds up.
  EXPECT_EQ(ads.secondsLeft(), 1);
  ads.advance(1);
  EXPECT_FALSE(ads.showing());
  EXPECT_TRUE(results.empty());  // delivered on the game's next frame
  ads.update(0.016f);
  EXPECT_EQ(results, std::vector<host::ShowResult>{host::ShowResult::Finished});
}

TEST(SdlTestAds, SkippingAfterTheOfferIsSkippedAndShowingUnreadyFails) {
  host::TestAds ads;
  std::vector<host::ShowResult> results;
  auto record = [&](host::ShowResult r) { results.push_back(r); };
  ads.show("rewardedVideo", record);  // never initialised
  ads.initialize("1234567", true);
  ads.update(host::TestAds::kReadyDelay);
  ads.initialize("1234567", true);  // asked again at the next scene start: still ready
  ASSERT_TRUE(ads.isReady("rewardedVideo"));
  ads.show("rewardedVideo", record);
  // Landing exactly on the limit already counts as skippable.
  ads.advance(host::TestAds::kSkippableAt);
  ASSERT_TRUE(ads.skippable());
  ads.skip();
  ads.update(0.016f);
  EXPECT_EQ(results, (std::vector<host::ShowResult>{host::ShowResult::Failed, host::ShowResult::Skipped}));
  EXPECT_FALSE(ads.isReady("rewardedVideo"));  // the next one takes its delay again
}

TEST(SdlSvgStretch, SetsTheDrawnSizeAndStretchesTheViewBox) {
  // The new size goes to the front of the tag and the other attributes follow. A missing viewBox
  // is made from the old size, so 10px by 20 gives 0 0 10 20. Sizes in % or em offer no such
  // numbers, and that text comes back unchanged.
  struct Case {
    std::string in, want;
  } cases[] = {
      {"<svg xmlns=\"x\" width=\"32\" height=\"16\" viewBox=\"0 0 32 16\"><rect/></svg>",
       "<svg width=\"90\" height=\"30\" viewBox=\"0 0 32 16\" preserveAspectRatio=\"none\" xmlns=\"x\"><rect/></svg>"},
      {"<?xml version=\"1.0\"?><svg width='10px' height='20'><g/></svg>",
       "<?xml version=\"1.0\"?><svg width=\"90\" height=\"30\" viewBox=\"0 0 10 20\" preserveAspectRatio=\"none\"><g/></svg>"},
      {"<svg viewBox=\"1 2 3 4\" preserveAspectRatio=\"xMidYMid\"/>",
       "<svg width=\"90\" height=\"30\" viewBox=\"1 2 3 4\" preserveAspectRatio=\"none\"/>"},
      {"<svg width=\"50%\" height=\"1em\"><g/></svg>", "<svg width=\"50%\" height=\"1em\"><g/></svg>"},
      {"not svg", "not svg"},
  };
  for (auto& c : cases) EXPECT_EQ(host::sdl::stretchedSvg(c.in, 90, 30), c.want);
  // A tile: the part's size, and the part of the stretched view box (commas read as spaces).
  EXPECT_EQ(host::sdl::stretchedSvg("<svg viewBox=\"10,20,300,60\"/>", 900, 30, 450, 10, 300, 20),
            "<svg width=\"300\" height=\"20\" viewBox=\"160 40 100 40\" preserveAspectRatio=\"none\"/>");
}

TEST(SdlAnimation, ClipsStartAtTheirFirstFrameAndLoopOrHold) {
  host::AnimationClip clip;
  clip.frames = {{"a"}, {"b"}, {"c"}};
  // A frame lasts 0.1 s, so 0.31 s falls on index 3, one past the end: looping wraps to a, holding
  // stays on c.
  clip.fps = 10;
  struct Case {
    double t;
    bool loop;
    std::string want;
  } cases[] = {{0, true, "a"}, {0.15, true, "b"}, {0.25, true, "c"}, {0.31, true, "a"}, {0.31, false, "c"}, {9, false, "c"}};
  for (auto& c : cases) {
    clip.loop = c.loop;
    EXPECT_EQ(host::sdl::clipFrame(clip, c.t)->name, c.want) << c.t;
  }
}

TEST(SdlAnimation, SwitchingClipsRestartsTheNewOne) {
  host::Animator animator;
  host::AnimationClip idle{"", {{"idle1"}, {"idle2"}}, 4, true};
  host::AnimationClip run{"correr", {{"run1"}, {"run2"}}, 4, true};
  animator.clips = {run, idle};
  host::sdl::AnimationClock clock;
  int key;
  EXPECT_EQ(clock.frame(&key, animator, 10.0)->name, "idle1");
  EXPECT_EQ(clock.frame(&key, animator, 10.3)->name, "idle2");
  animator.setBool("correr", true);
  // Time counts from the switch. Counted on from 10.0 it would be 0.4 * 4 = 1.6, which is already
  // run2.
  EXPECT_EQ(clock.frame(&key, animator, 10.4)->name, "run1");
  EXPECT_EQ(clock.frame(&key, animator, 10.7)->name, "run2");
}

TEST(SdlFrameStats, SpreadGivesMedianPercentilesAndLargest) {
  std::vector<double> hundred;
  for (int i = 100; i >= 1; --i) hundred.push_back(i);
  struct Case {
    // An even count takes the mean of the middle two, here 2 and 3. Percentiles pick a value from
    // the sorted list without blending, so the 95th of four is the largest. An empty list gives
    // zeros.
    std::vector<double> values;
    double median, p95, p99, max;
  } cases[] = {
      {{}, 0, 0, 0, 0},
      {{7}, 7, 7, 7, 7},
      {{3, 1, 2, 40}, 2.5, 40, 40, 40},  // one long frame in four is above the 95th percentile
      {hundred, 50.5, 95, 99, 100},
  };
  for (auto& c : cases) {
    host::sdl::Spread s = host::sdl::spread(c.values);
    EXPECT_DOUBLE_EQ(s.median, c.median) << c.values.size() << " values";
    EXPECT_DOUBLE_EQ(s.p95, c.p95) << c.values.size() << " values";
    EXPECT_DOUBLE_EQ(s.p99, c.p99) << c.values.size() << " values";
    EXPECT_DOUBLE_EQ(s.max, c.max) << c.values.size() << " values";
  }
}

TEST(SdlFrameStats, TheFileHasALinePerFrameMarksSceneEntriesAndEndsWithTheSummary) {
  std::string path = testing::TempDir() + "frame_stats_test.txt";
  {
    // The inner block destroys stats before the file is read, so that the summary is written by
    // then.
    host::sdl::FrameStats stats;
    ASSERT_TRUE(stats.open(path));
    stats.add({16.7, 1, 2, 3}, "inicio");
    stats.add({16.6, 1, 0, 30});
    stats.add({16.7, 1, 0, 0.5, false});  // a still frame, not drawn again
    // Work is the sum of the last three times: 1 + 0 + 0.5 for the latest frame, 1 + 0 + 30 for
    // the worst.
    EXPECT_NE(stats.counter().find("1.5 ms (worst 31.0)  1/3 still"), std::string::npos) << stats.counter();
  }
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  std::string s = text.str();
  EXPECT_NE(s.find("\n1 16.700 1.000 2.000 3.000 1 inicio\n2 16.600 1.000 0.000 30.000 1\n3 16.700 1.000 0.000 0.500 0\n"),
            std::string::npos)
      << s;
  EXPECT_NE(s.find("# summary of 3 frames"), std::string::npos) << s;
  // The columns are median, 95th and 99th percentile, and largest; with three frames both
  // percentiles fall on the largest.
  EXPECT_NE(s.find("# draw        3.000   30.000   30.000   30.000"), std::string::npos) << s;
  EXPECT_NE(s.find("# work        6.000   31.000   31.000   31.000"), std::string::npos) << s;
  double peak = 0;
  ASSERT_EQ(std::sscanf(s.c_str() + s.find("# peak resident memory"), "# peak resident memory %lf MiB", &peak), 1) << s;
  EXPECT_LE(peak, host::sdl::peakResidentMiB() + 0.05);  // written to a tenth
  EXPECT_GT(peak, 1);
  std::remove(path.c_str());
}

TEST(SdlFrameStats, TheCounterReadsTheLastSixtyFramesOnly) {
  host::sdl::FrameStats stats;
  EXPECT_EQ(stats.counter(), "");
  for (int i = 0; i < 30; ++i) stats.add({100, 0, 0, 50});  // a slow start, gone once 60 more come
  stats.add({20, 0, 0, 9});
  // Together with the 9 ms frame before and the last one after, these make exactly sixty. One slow
  // frame still counted would make the worst 50.
  for (int i = 0; i < 58; ++i) stats.add({20, 0, 0, 5});
  stats.add({20, 1, 1, 6});
  EXPECT_EQ(stats.counter(), "50 fps  8.0 ms (worst 9.0)");
  stats.add({10, 0, 0, 2});  // the oldest of the sixty goes
  // With the 9 ms frame gone, the worst is the 1 + 1 + 6 = 8 before this one. One 10 ms frame
  // among fifty-nine of 20 leaves the rate at 50.
  EXPECT_EQ(stats.counter(), "50 fps  2.0 ms (worst 8.0)");
}

TEST(SdlWindow, StartsAtTheLargest16By9ThatFitsWhatTheDisplayLeavesFree) {
  // Sizes are whole multiples of 16 by 9. In 1280 by 690 the height allows 76 of them, giving 1216
  // by 684; in 1000 by 1000 the width allows 62. The last case shows the smallest size, kept even
  // on a smaller display.
  struct Case {
    int w, h, wantW, wantH;
  } cases[] = {
      {1280, 720, 1280, 720},  {1280, 690, 1216, 684}, {1920, 1053, 1872, 1053}, {1366, 738, 1312, 738},
      {3840, 2100, 3728, 2097}, {1000, 1000, 992, 558},  {100, 50, 320, 180},
  };
  for (const auto& c : cases) {
    int w = 0, h = 0;
    host::sdl::windowSizeFor(c.w, c.h, w, h);
    EXPECT_EQ(w, c.wantW) << c.w << "x" << c.h;
    EXPECT_EQ(h, c.wantH) << c.w << "x" << c.h;
    EXPECT_EQ(w * 9, h * 16);
  }
}

TEST(SdlWindow, AnOpenGlThatRasterisesOnTheCpuIsToldFromAGpu) {
  // LLVM in the name does not decide it, as the AMD card mentions it too.
  const std::pair<const char*, bool> cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"softpipe", true},
      {"Software Rasterizer", true},
      {"Mesa DRI swrast", true},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49)", false},
      {"Adreno (TM) 640", false},
      {"", false},
  };
  for (auto [name, cpu] : cases) EXPECT_EQ(host::sdl::cpuRasteriser(name), cpu) << name;
}

// Without a GPU device the window goes straight to the software renderer, never loading a GL.
TEST(SdlWindow, AGpuIsARenderNodeOrAnNvidiaDevice) {
  struct Case {
    std::vector<const char*> files;
    bool gpu;
  } cases[] = {
      {{}, false},
      {{"dri/card0"}, false},  // a firmware framebuffer draws nothing itself
      {{"dri/card0", "dri/renderD128"}, true},
      {{"nvidia0", "nvidiactl"}, true},
      {{"null", "tty0"}, false},
  };
  for (auto& c : cases) {
    testsupport::TempDir dev;
    for (const char* f : c.files) {
      // An ofstream makes no directories and would fail silently, so dri must exist first.
      std::filesystem::create_directories(std::filesystem::path(dev.path() + "/" + f).parent_path());
      std::ofstream(dev.path() + "/" + f);
    }
    EXPECT_EQ(host::sdl::gpuDevicePresent(dev.path()), c.gpu) << (c.files.empty() ? "none" : c.files.back());
  }
}

}  // namespace
