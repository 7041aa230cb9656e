// When a run rests: a still screen with game time stopped plays a frame a rest apart, or at once on input.
#include <gtest/gtest.h>

#include "host/run/pacing.h"

namespace {

using host::Pacing;

/// A window's pacing (frames of the clock's length that wait for their slot), with `frames` played
/// as `shown` says.
Pacing playedWith(int frames, bool changed, bool stopped, float fixedDt = 0) {
  Pacing p(fixedDt, 60, true, true);
  for (int i = 0; i < frames; ++i) {
    p.begin();
    p.shown(changed, stopped);
  }
  return p;
}

TEST(Pacing, RestsOnlyOnceStillFramesWithGameTimeStoppedHaveSettled) {
  const struct {
    const char* what;
    int frames;
    bool changed, stopped;
    float fixedDt;
    bool rests;
  } cases[] = {
      {"a paused level's still frames", Pacing::kSettle, false, true, 0, true},
      {"not settled yet", Pacing::kSettle - 1, false, true, 0, false},
      {"frames that show something new", 30, true, true, 0, false},
      {"a still menu whose time runs (its timers may be due)", 30, false, false, 0, false},
      {"fixed frames (a recorded session replays them one for one)", 30, false, true, 1.0f / 60, false},
  };
  for (const auto& c : cases) {
    Pacing p = playedWith(c.frames, c.changed, c.stopped, c.fixedDt);
    EXPECT_EQ(p.resting(), c.rests) << c.what;
    EXPECT_EQ(p.due(), !c.rests) << c.what << ": the frame after one that just began";
  }
}

TEST(Pacing, ARestWaitsThroughThePlatformUntilARestAfterTheFrameAndInputEndsIt) {
  Pacing p = playedWith(Pacing::kSettle, false, true);
  Pacing::Clock::time_point asked{};
  p.setWaiter([&](Pacing::Clock::time_point until) { asked = until; });  // returns at once, as input would
  p.wait();
  EXPECT_EQ(asked, p.began() + Pacing::kRest);
  EXPECT_GT(p.untilNext(), Pacing::kRest / 2);

  p.woke();
  EXPECT_FALSE(p.resting());
  EXPECT_TRUE(p.due());
  EXPECT_LE(p.untilNext(), p.period());
  // A frame that shows something new after the rest keeps it awake; still ones settle again.
  p.begin();
  p.shown(true, true);
  EXPECT_FALSE(p.resting());
  for (int i = 0; i < Pacing::kSettle; ++i) p.shown(false, true);
  EXPECT_TRUE(p.resting());
}

}  // namespace
