#pragma once
// Keeps the loop at the display's rate when presenting does not wait for the display (no vsync, no
// compositor, or a driver that ignores it): a frame that ends early sleeps until its slot is over,
// so an idle screen costs little. Where presenting does wait, frames are never early and it never
// sleeps.
#include <chrono>

namespace host::sdl {

class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;

  /// `hz`: frames a second; 60 when the display does not say.
  explicit FramePacer(int hz);
  /// Sleeps until the current frame's slot ends. A frame that overran starts the next slot afresh
  /// rather than running a burst of frames to catch up.
  void wait();
  /// The next slot starts now (after a pause in which no frames ran).
  void restart() { next_ = Clock::now() + period_; }
  Clock::duration period() const { return period_; }

 private:
  Clock::duration period_;
  Clock::time_point next_;
};

}  // namespace host::sdl
