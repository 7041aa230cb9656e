// A run at rest: a window whose frames show nothing new while game time stands still waits between
// frames for its rest, and an input edge wakes it; updates are never skipped.
#include <gtest/gtest.h>

#include <sstream>

#include "host/run/run.h"
#include "support/test_host.h"

namespace {

/// A window that presents what the test says and counts the rests it was asked to wait.
class StillScreen : public host::Platform {
 public:
  bool showsNew = false;
  int rests = 0;

  bool useSaveFolder(host::Storage&, const std::string&, host::Log&) override { return false; }
  std::unique_ptr<host::AdService> ads() override { return std::make_unique<host::NoAds>(); }
  bool showedNew() const override { return showsNew; }
  void waitUntil(std::chrono::steady_clock::time_point) override { ++rests; }  // as if input came at once
  std::optional<host::ExitCode> loop(host::Run&) override { return host::ExitCode::ok; }
};

struct RestingRun {
  testsupport::TestWorld w;
  StillScreen screen;
  std::ostringstream err;
  std::optional<host::Run> run;

  RestingRun(bool showsNew, float timeScale) {
    w.object("thing");
    w.enter();
    w.host.time().setTimeScale(timeScale);
    screen.showsNew = showsNew;
    host::RunOptions options;
    options.startScene = "";
    run.emplace(w.host, "", options, screen, err);
    EXPECT_FALSE(run->start()) << err.str();
  }
  /// Plays and paces `n` frames; the rests they waited.
  int frames(int n) {
    const int before = screen.rests;
    for (int i = 0; i < n; ++i) {
      EXPECT_FALSE(run->frame());
      run->pace();
    }
    return screen.rests - before;
  }
};

TEST(RunAtRest, OnlyStillFramesWithGameTimeStoppedRestAndEveryFrameIsStillPlayed) {
  const struct {
    const char* what;
    bool showsNew;
    float timeScale;
    int rests;
  } cases[] = {
      {"a paused level left alone", false, 0, 20 - host::Pacing::kSettle + 1},
      {"a still menu, whose timers run", false, 1, 0},
      {"a paused level that shows something new each frame", true, 0, 0},
  };
  for (const auto& c : cases) {
    RestingRun r(c.showsNew, c.timeScale);
    EXPECT_EQ(r.frames(20), c.rests) << c.what;
    EXPECT_EQ(r.run->frames(), 20) << c.what << ": a frame was not played";
  }
}

TEST(RunAtRest, AnInputEdgeWakesARestingRun) {
  RestingRun r(false, 0);
  ASSERT_GT(r.frames(host::Pacing::kSettle), 0);
  host::InputEdge key;
  key.name = "Left";
  key.down = true;
  r.run->input().route(key);
  EXPECT_FALSE(r.run->pacing().resting());
  EXPECT_EQ(r.frames(host::Pacing::kSettle - 1), 0) << "the frames after it come at the usual rate";
  EXPECT_GT(r.frames(2), 0) << "and still ones settle again";
}

}  // namespace
