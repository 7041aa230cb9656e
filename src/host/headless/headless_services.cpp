#include "host/headless/headless_services.h"

#include <algorithm>
#include <memory>

#include "host/host.h"

namespace host::headless {

void installServices(Host& host) {
  host.setAdService(std::make_unique<ScriptedAds>());
  host.setVideoService(std::make_unique<TimedVideo>());
}

void ScriptedAds::show(const std::string& placement, std::function<void(ShowResult)> onResult) {
  ++shows;
  lastPlacement = placement;
  waiting_ = std::move(onResult);
}

void ScriptedAds::scriptResult(ShowResult r) { results_.push_back(r); }

void ScriptedAds::update(float) {
  // A show waits until the script supplies its result; the callback runs on the game thread.
  if (waiting_ && !results_.empty()) {
    auto cb = std::move(waiting_);
    waiting_ = nullptr;
    ShowResult r = results_.front();
    results_.pop_front();
    deliver(cb, r);
  }
}

TimedVideo::Entry& TimedVideo::entry(VideoPlayer& p) {
  for (auto& e : entries_)
    if (e.player == &p) return e;
  entries_.push_back({&p});
  return entries_.back();
}

void TimedVideo::prepare(VideoPlayer& p) {
  Entry& e = entry(p);
  if (!p.isPrepared() && e.untilPrepared < 0) e.untilPrepared = preparationDelay;
}

void TimedVideo::play(VideoPlayer& p) { entry(p).untilFinished = clipLength; }

void TimedVideo::update(float dt) {
  for (auto& e : entries_) {
    if (e.untilPrepared >= 0) {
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
