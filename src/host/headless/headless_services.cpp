/*
 * Imitates video playback with two countdowns per player, which prepare and play set, update runs
 * down by the time it is given, and a negative value marks as idle.
 */
#include "host/headless/headless_services.h"

#include <algorithm>
#include <memory>

#include "host/host.h"
#include "host/input/scripted_ads.h"

namespace host::headless {

void installServices(Host& host) {
  host.setAdService(std::make_unique<ScriptedAds>());
  host.setVideoService(std::make_unique<TimedVideo>());
}

TimedVideo::Entry& TimedVideo::entry(VideoPlayer& p) {
  for (auto& e : entries_)
    if (e.player == &p) return e;
  entries_.push_back({&p});
  return entries_.back();
}

void TimedVideo::prepare(VideoPlayer& p) {
  Entry& e = entry(p);
  // Asking again while the countdown runs does not restart it.
  if (!p.isPrepared() && e.untilPrepared < 0) e.untilPrepared = preparationDelay;
}

void TimedVideo::play(VideoPlayer& p) { entry(p).untilFinished = clipLength; }

void TimedVideo::update(float dt) {
  for (auto& e : entries_) {
    if (e.untilPrepared >= 0) {
      // Starting at 0.25 with updates of 0.1, the third leaves -0.05 and reports; the timer is
      // then idle.
      e.untilPrepared -= dt;
      if (e.untilPrepared < 0) e.player->markPrepared();
    }
    if (e.untilFinished >= 0) {
      e.untilFinished -= dt;
      if (e.untilFinished < 0) e.player->markFinished();
    }
  }
}

void TimedVideo::forget(VideoPlayer& p) {
  std::erase_if(entries_, [&](const Entry& e) { return e.player == &p; });
}

}  // namespace host::headless
