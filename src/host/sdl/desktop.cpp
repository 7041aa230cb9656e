#include "host/sdl/desktop.h"

#include <memory>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "host/sdl/ffmpeg_video.h"
#include "host/sdl/game_run.h"
#include "host/sdl/shell.h"

namespace host::sdl {

namespace {

/// A desktop window: FFmpeg decodes the clips, the loop runs until the window closes.
class WindowShell : public Shell {
 public:
  VideoTextures startVideo(Host& host, SDL_Renderer* renderer, const std::string& videoDir, Log& log) override {
    auto video = std::make_unique<FfmpegVideo>(renderer, videoDir, log);
    video_ = video.get();
    host.setVideoService(std::move(video));
    return [this](const std::string& name) { return video_->texture(name); };
  }
  void stopVideo() override { video_->closeAll(); }
  std::optional<ExitCode> loop(Frame frame) override {
    for (;;)
      if (std::optional<ExitCode> code = frame()) return *code;
  }

 private:
  FfmpegVideo* video_ = nullptr;
};

}  // namespace

ExitCode runDesktop(Host& host, const Assets& assets, const RunOptions& options) {
#if defined(__GLIBC__)
  // Raster pixels come and go by the megabyte. glibc would raise its mmap threshold to the largest
  // block freed and serve later ones from arenas that never shrink (about 60 MB more resident in a
  // level); a fixed threshold hands every large block back when it is freed.
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
  WindowShell shell;
  return runGame(host, assets, options, shell);
}

}  // namespace host::sdl

/// The entry the program looks up when it opens the window module; returns the exit status.
extern "C" int llavero_run_desktop(host::Host* host, const host::Assets* assets, const host::RunOptions* options) {
  return host::exitStatus(host::sdl::runDesktop(*host, *assets, *options));
}
