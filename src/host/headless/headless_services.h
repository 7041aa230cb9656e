#pragma once
// Services of the headless backend: the scripted ads (host/input/scripted_ads.h), and videos that are
// prepared after a set delay and end after their length.
#include <vector>

#include "host/parts.h"
#include "host/services.h"

namespace host {
class Host;
}

namespace host::headless {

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
