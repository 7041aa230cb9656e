#pragma once
// Video players in the page: each clip plays in the page's own video element (video/<clip>.mp4 next
// to the page), laid over the canvas where the raw image that shows the player's texture is drawn.
// Preparing loads the clip; playing starts it; the player is told when the element reports the end,
// or at once when the clip cannot play, as on the desktop.
#include <vector>

#include "host/parts.h"
#include "host/screen/view.h"
#include "host/services.h"

namespace host::web {

class PageVideo : public VideoService {
 public:
  explicit PageVideo(Log& log) : log_(log) {}
  ~PageVideo() override;

  void prepare(VideoPlayer& player) override;
  void play(VideoPlayer& player) override;
  void update(float realDt) override;
  void forget(VideoPlayer& player) override;

  /// Lays each element over its raw image among `shown` on `canvas`, or hides it when none is shown.
  void place(const std::vector<SceneObject*>& shown, const Canvas& canvas);

 private:
  struct Entry {
    VideoPlayer* player;
    int element;  ///< the page's handle, 0 when the clip could not be opened
    bool playing = false;
  };
  Entry& open(VideoPlayer& player);

  Log& log_;
  std::vector<Entry> entries_;
};

}  // namespace host::web
