#pragma once
// Ads whose results come from the input script, in headless runs and in scripted runs of the window.
#include <deque>
#include <functional>
#include <string>

#include "host/services.h"

namespace host {

class ScriptedAds : public AdService {
 public:
  bool isSupported() const override { return supported; }
  void initialize(const std::string& id, bool test) override {
    initialized = true;
    gameId = id;
    testMode = test;
  }
  bool isReady(const std::string& placement) const override { return initialized && ready && placement == readyPlacement; }
  void show(const std::string& placement, std::function<void(ShowResult)> onResult) override;
  void update(float realDt) override;
  /// The result the next (or the waiting) show gets; scripts call this for their `ad` lines.
  void scriptResult(ShowResult r);

  bool supported = true;
  bool ready = true;
  std::string readyPlacement = "rewardedVideo";
  bool initialized = false;
  std::string gameId;
  bool testMode = false;
  int shows = 0;
  std::string lastPlacement;

 private:
  std::function<void(ShowResult)> waiting_;
  std::deque<ShowResult> results_;
};

}  // namespace host
