#pragma once
// The rewarded-video service on the desktop, always in test mode: it becomes ready shortly after
// initialisation, and a show covers the window with a test video and a countdown. Watching to the
// end is Finished; the skip button, offered after a few seconds, is Skipped; showing while not
// ready is Failed. Results reach the game from update(), on the game thread.
#include <deque>
#include <functional>
#include <string>

#include "host/screen/view.h"
#include "host/services.h"

namespace host {

/// Where the skip button of a showing test ad sits on `canvas` (top right, as a control would).
Rect adSkipButton(const Canvas& canvas);

class TestAds : public AdService {
 public:
  static constexpr float kReadyDelay = 1;   ///< seconds from initialisation (or a show) to ready
  static constexpr float kLength = 8;       ///< seconds of test video
  static constexpr float kSkippableAt = 3;  ///< seconds before the skip button appears

  bool isSupported() const override { return true; }
  void initialize(const std::string& gameId, bool testMode) override;
  bool isReady(const std::string& placement) const override;
  void show(const std::string& placement, std::function<void(ShowResult)> onResult) override;
  void update(float realDt) override;

  /// A test video covers the window; the game gets no frames meanwhile.
  bool showing() const { return showing_; }
  /// Advances the test video by real seconds while it shows.
  void advance(float realDt);
  float elapsed() const { return elapsed_; }
  int secondsLeft() const;
  bool skippable() const { return showing_ && elapsed_ >= kSkippableAt; }
  void skip();

 private:
  void finish(ShowResult r);

  bool initialized_ = false;
  float clock_ = 0, readyAt_ = 0;
  bool showing_ = false;
  float elapsed_ = 0;
  std::function<void(ShowResult)> onResult_;
  std::deque<std::pair<std::function<void(ShowResult)>, ShowResult>> results_;
};

}  // namespace host
