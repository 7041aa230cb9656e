#include "host/input/scripted_ads.h"

namespace host {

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

}  // namespace host
