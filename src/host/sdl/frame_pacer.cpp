/*
 * Spaces frames one period apart by sleeping on a steady clock.
 */
#include "host/sdl/frame_pacer.h"

#include <thread>

namespace host::sdl {

FramePacer::FramePacer(int hz)
    : period_(std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / (hz > 0 ? hz : 60)))),
      next_(Clock::now() + period_) {}

void FramePacer::wait() {
  Clock::time_point now = Clock::now();
  if (now < next_) {
    std::this_thread::sleep_until(next_);
    // Counts from the slot's end, not the waking time, so late wake-ups don't add up.
    next_ += period_;
  } else {
    next_ = now + period_;
  }
}

}  // namespace host::sdl
