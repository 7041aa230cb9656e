/*
 * Simulates an ad service on two timers: update moves the clock that readiness waits on, advance
 * the time of the ad on screen. An ad ends through advance or skip; both queue its result, which
 * waits for update to hand it to the callback.
 */
#include "host/run/test_ads.h"

#include <cmath>

#include "host/screen/ui_layout.h"
#include "host/texts/shown_texts.h"

namespace host {

Rect adSkipButton(const Canvas& canvas) {
  // The right edge stays at 1240 whatever the width: 200 wide starts at 1040.
  return anchoredRect({1240 - shown::kAdSkip.width, 40, shown::kAdSkip.width, shown::kAdSkip.height}, canvas);
}

void TestAds::initialize(const std::string&, bool) {
  // The game asks again at every scene start; only the first request starts the service.
  if (initialized_) return;
  initialized_ = true;
  readyAt_ = clock_ + kReadyDelay;
}

bool TestAds::isReady(const std::string& placement) const {
  return initialized_ && !showing_ && !placement.empty() && clock_ >= readyAt_;
}

void TestAds::show(const std::string& placement, std::function<void(ShowResult)> onResult) {
  // A refused request leaves a showing ad and its callback untouched.
  if (!isReady(placement)) {
    results_.emplace_back(std::move(onResult), ShowResult::Failed);
    return;
  }
  showing_ = true;
  elapsed_ = 0;
  onResult_ = std::move(onResult);
}

void TestAds::update(float realDt) {
  clock_ += realDt;
  while (!results_.empty()) {
    auto [callback, result] = std::move(results_.front());
    // Popped before the call, since a callback may call show and queue another result, which this
    // same loop then delivers.
    results_.pop_front();
    deliver(callback, result);
  }
}

void TestAds::advance(float realDt) {
  if (!showing_) return;
  elapsed_ += realDt;
  if (elapsed_ >= kLength) finish(ShowResult::Finished);
}

// Rounded up, so 0.2 s left still counts as 1.
int TestAds::secondsLeft() const { return showing_ ? static_cast<int>(std::ceil(kLength - elapsed_)) : 0; }

void TestAds::skip() {
  if (skippable()) finish(ShowResult::Skipped);
}

void TestAds::finish(ShowResult r) {
  showing_ = false;
  readyAt_ = clock_ + kReadyDelay;
  results_.emplace_back(std::move(onResult_), r);
  onResult_ = nullptr;
}

}  // namespace host
