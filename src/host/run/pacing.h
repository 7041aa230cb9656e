#pragma once
// How long a frame is and when the next one is due: the run's one policy, which each platform asks.
// A frame lasts a fixed time (headless, a recorded session, a repeatable screenshot) or the time the
// clock took since the last one, capped as the host caps it. Where presenting does not wait for the
// display (no vsync, no compositor, a driver that ignores it), a frame that ends early waits until
// its slot is over, so an idle screen costs little; where presenting does wait, frames are never
// early and nothing waits.
//
// A run whose game time stands still (a paused level) and whose frames have shown nothing new for a
// while rests: its next frame comes a rest later, or as soon as input does, so a still screen costs
// almost nothing. A run of fixed frames never rests, since a replay must meet the same frames.
#include <chrono>
#include <functional>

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

  /// How long a resting run's frame lasts: within the longest frame the host plays whole, so no
  /// real time is lost to its cap.
  static constexpr std::chrono::milliseconds kRest{80};
  /// Still frames in a row before a run rests.
  static constexpr int kSettle = 10;
  /// What the frame just played did: showed something `changed` or the picture already shown, with
  /// game time `stopped` or running.
  void shown(bool changed, bool stopped);
  /// Input came: frames come at their usual rate again.
  void woke();
  bool resting() const { return still_ >= kSettle; }
  /// Whether the next frame is due now: a resting run's comes a rest after the last one.
  bool due() const { return !resting() || Clock::now() >= last_ + kRest; }
  /// How a rest is waited for: `until` returns at the time given, or sooner when input comes.
  void setWaiter(std::function<void(Clock::time_point until)> waiter) { waiter_ = std::move(waiter); }

 private:
  float fixedDt_;
  bool waits_, clocked_;
  Clock::duration period_;
  Clock::time_point next_, last_;
  double realMs_ = 0;
  int still_ = 0;  ///< frames in a row that showed nothing new with game time stopped
  std::function<void(Clock::time_point)> waiter_;
};

}  // namespace host
