#pragma once
// Video players on the desktop: FFmpeg decodes a clip (assets/video/<clip>.mp4|webm|mkv|ogv) into a
// streaming texture named by the player's texture(), which a raw image shows. Preparing opens the
// clip and decodes its first frame on a worker, and the player is prepared once the texture shows
// it (opening takes a frame or more of time); playing advances it with real time, from when it is
// prepared; the player is told when the clip ends, or at once when it cannot be played.
#include <memory>
#include <string>
#include <vector>

#include "host/parts.h"
#include "host/sdl/work_queue.h"
#include "host/services.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace host::sdl {

struct DecodedClip;

class FfmpegVideo : public VideoService {
 public:
  FfmpegVideo(SDL_Renderer* renderer, std::string videoDir, Log& log);
  ~FfmpegVideo() override;

  void prepare(VideoPlayer& player) override;
  void play(VideoPlayer& player) override;
  void update(float realDt) override;
  void forget(VideoPlayer& player) override;

  /// Closes every clip; called while the renderer that owns their textures still lives.
  void closeAll();
  /// The texture of the player whose texture() is `name`, or nullptr.
  SDL_Texture* texture(const std::string& name) const;

  /// A clip to open on the worker, for the entry `id`.
  struct Opening {
    long id;
    std::string dir, clip;
  };
  /// The clip opened, or why it could not be.
  struct Opened {
    long id;
    std::unique_ptr<DecodedClip> clip;
    std::string error;
    ~Opened();
    Opened(long id, std::unique_ptr<DecodedClip> clip, std::string error);
    Opened(Opened&&) noexcept;
    Opened& operator=(Opened&&) noexcept;
  };

 private:
  struct Entry {
    VideoPlayer* player;
    long id;  ///< players come and go at the same addresses, so an opened clip finds its entry by this
    std::unique_ptr<DecodedClip> clip;
    bool playing = false, failed = false;
  };
  Entry* find(VideoPlayer& player);
  Entry& open(VideoPlayer& player);
  /// Gives the clips the worker opened their textures, and their players their first frame.
  void takeOpened();

  SDL_Renderer* renderer_;
  std::string dir_;
  Log& log_;
  std::vector<Entry> entries_;
  long opened_ = 0;
  WorkQueue<Opening, Opened> opener_;
};

}  // namespace host::sdl
