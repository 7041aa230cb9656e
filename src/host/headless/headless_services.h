#pragma once
// Services of the headless backend: ads whose results come from the input script, and videos that
// are prepared after a set delay and end after their length.
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "host/parts.h"
#include "host/services.h"

namespace host {
class Host;
}

namespace host::headless {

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

class TimedVideo : public VideoService {
 public:
  void prepare(VideoPlayer& player) override;
  void play(VideoPlayer& player) override;
  void update(float realDt) override;
  void forget(VideoPlayer& player) override;

  float preparationDelay = 0.25f;  ///< seconds from prepare() to prepared
  float clipLength = 3;            ///< seconds a clip plays

 private:
  struct Entry {
    VideoPlayer* player;
    float untilPrepared = -1;
    float untilFinished = -1;
  };
  Entry& entry(VideoPlayer& p);
  std::vector<Entry> entries_;
};

/// Gives a host the headless backend's services: scripted ads and timed videos.
void installServices(Host& host);

}  // namespace host::headless
