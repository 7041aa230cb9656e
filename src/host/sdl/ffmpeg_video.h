#pragma once
// Video players on the desktop: FFmpeg decodes a clip (assets/video/<clip>.mp4|webm|mkv|ogv) into a
// streaming texture named by the player's texture(), which a raw image shows. Preparing opens the
// clip and shows its first frame; playing advances it with real time; the player is told when the
// clip ends.
#include <memory>
#include <string>
#include <vector>

#include "host/parts.h"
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

 private:
  struct Entry {
    VideoPlayer* player;
    std::unique_ptr<DecodedClip> clip;
    bool playing = false;
  };
  Entry* find(VideoPlayer& player);
  Entry& open(VideoPlayer& player);

  SDL_Renderer* renderer_;
  std::string dir_;
  Log& log_;
  std::vector<Entry> entries_;
};

}  // namespace host::sdl
