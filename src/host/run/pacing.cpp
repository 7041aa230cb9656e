#include "host/run/pacing.h"

#include <algorithm>
#include <thread>

#include "host/host.h"

namespace host {

Pacing::Pacing(float fixedDt, double hz, bool waits, bool clocked)
    : fixedDt_(fixedDt),
      waits_(waits),
      clocked_(clocked || waits || !(fixedDt > 0)),
      period_(std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1 / (hz > 0 ? hz : 60)))),
      next_(Clock::now() + period_),
      last_(Clock::now()) {}

float Pacing::begin() {
  if (clocked_) {
    const Clock::time_point now = Clock::now();
    realMs_ = std::chrono::duration<double, std::milli>(now - last_).count();
    last_ = now;
  }
  // Capped as the host caps it, so that a script, the screenshot time and the game keep one clock.
  return fixedDt_ > 0 ? fixedDt_ : std::min(static_cast<float>(realMs_ / 1000), Host::kLongestFrame);
}

Pacing::Clock::duration Pacing::untilNext() const {
  if (!waits_) return Clock::duration::zero();
  return std::max((resting() ? last_ + kRest : next_) - Clock::now(), Clock::duration::zero());
}

void Pacing::wait() {
  if (!waits_) return;
  Clock::time_point now = Clock::now();
  if (resting()) {
    const Clock::time_point due = last_ + kRest;
    if (now < due) waiter_ ? waiter_(due) : std::this_thread::sleep_until(due);
    next_ = Clock::now() + period_;
    return;
  }
  if (now < next_) {
    std::this_thread::sleep_until(next_);
    next_ += period_;
  } else {
    next_ = now + period_;
  }
}

void Pacing::restart() {
  last_ = Clock::now();
  next_ = last_ + period_;
  still_ = 0;
}

void Pacing::shown(bool changed, bool stopped) {
  // Fixed frames are a replay's, which must meet the same frames whatever they show.
  if (changed || !stopped || fixedDt_ > 0) still_ = 0;
  else if (still_ < kSettle) ++still_;
}

void Pacing::woke() { still_ = 0; }

}  // namespace host
