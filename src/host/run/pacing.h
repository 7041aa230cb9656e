#pragma once
// How long a frame is and when the next one is due: the run's one policy, which each platform asks.
// A frame lasts a fixed time (headless, a recorded session, a repeatable screenshot) or the time the
// clock took since the last one, capped as the host caps it. Where presenting does not wait for the
// display (no vsync, no compositor, a driver that ignores it), a frame that ends early waits until
// its slot is over, so an idle screen costs little; where presenting does wait, frames are never
// early and nothing waits.
#include <chrono>

namespace host {

class Pacing {
 public:
  using Clock = std::chrono::steady_clock;

  /// `fixedDt` above 0: every frame lasts that long. `hz`: slots a second, 60 when the display does
  /// not say; `waits`: whether frames wait for their slot at all; `clocked`: whether the real time
  /// of frames is wanted (a frame of fixed length that never waits need not read the clock).
  Pacing(float fixedDt, double hz, bool waits, bool clocked);
  /// A frame begins now: its game time in seconds.
  float begin();
  /// When the last frame began, and the real milliseconds since the one before (clocked only).
  Clock::time_point began() const { return last_; }
  double realMs() const { return realMs_; }
  /// How long the platform may wait before the next frame is due.
  Clock::duration untilNext() const;
  /// Waits until the current frame's slot ends. A frame that overran starts the next slot afresh
  /// rather than running a burst of frames to catch up.
  void wait();
  /// No frames ran for a while (a hidden window): the clock and the slots start again now.
  void restart();
  Clock::duration period() const { return period_; }

 private:
  float fixedDt_;
  bool waits_, clocked_;
  Clock::duration period_;
  Clock::time_point next_, last_;
  double realMs_ = 0;
};

}  // namespace host
