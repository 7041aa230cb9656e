// The window reads art, sounds and the video as the loader reads content: a FIFO, a link to a device
// or a folder at a file's name is named in one error and left alone, never waited on or read.
#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "host/parts.h"
#include "host/sdl/ffmpeg_video.h"
#include "host/sdl/mixer.h"
#include "host/sdl/texture_cache.h"
#include "support/planted.h"
#include "support/test_host.h"

namespace {

namespace fs = std::filesystem;
using testsupport::kPlanted;
using testsupport::Planted;

/// Whether `log` holds exactly one line, an error that is `text`.
::testing::AssertionResult saidOnce(const host::Log& log, const std::string& text) {
  // The count matters as much as the text: a second line, even the same error said again, fails
  // the check.
  if (log.lines().size() == 1 && log.contains(host::LogLevel::Error, text)) return ::testing::AssertionSuccess();
  auto failure = ::testing::AssertionFailure() << "wanted only the error \"" << text << "\", got:";
  for (auto& l : log.lines()) failure << "\n  " << l.text;
  return failure;
}

/// Waits (a generous while) for a worker's report to reach `log`.
bool reported(const host::Log& log, const std::function<void()>& step) {
  // The log is read before the first step, so a report already there returns true without
  // stepping. The steady clock keeps a change of the system time from shortening or stretching the
  // 20 seconds.
  for (auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20); log.lines().empty();) {
    if (std::chrono::steady_clock::now() > end) return false;
    step();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

// Members are built in the order declared, so the surface must stay above the renderer that draws
// into it. The destructor goes the other way: the renderer first, then its surface.
struct Renderer {
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
  ~Renderer() {
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
  }
};

TEST(SdlContentFiles, ArtThatIsNoRegularFileIsNamedAndNotDrawn) {
  Renderer r;
  ASSERT_NE(r.renderer, nullptr);
  for (const Planted& p : kPlanted) {
    testsupport::TempDir dir;
    p.plant(fs::path(dir.path()) / "caja.svg");
    host::Log log;
    host::sdl::TextureCache cache(r.renderer, dir.path(), log, true);
    EXPECT_FALSE(cache.get({"caja", 4, 4})) << p.what;
    // Asking again must fail again without a second line in the log, which saidOnce checks below.
    EXPECT_FALSE(cache.get({"caja", 4, 4})) << p.what;
    EXPECT_TRUE(saidOnce(log, std::string("sprites/caja.svg ") + p.named)) << p.what;
  }
}

TEST(SdlContentFiles, ASoundOrAThemeThatIsNoRegularFileIsNamedAndTheSceneGoesOnSilent) {
  // SDL picks its audio driver when the subsystem starts, so this must come before the init; the
  // dummy driver needs no sound card.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
  for (const char* clip : {"golpe", "musica_tema"})  // an effect is decoded whole, a theme streams
    for (const Planted& p : kPlanted) {
      testsupport::TestWorld w;
      p.plant(fs::path(w.dir.path()) / (std::string(clip) + ".ogg"));
      host::sdl::Mixer mixer(w.dir.path(), w.host.log());
      mixer.start();
      ASSERT_TRUE(mixer.open());
      w.enterJson(std::string(R"({ "scene": "test", "objects": [ { "id": "fuente", "audio": { "clip": ")") + clip +
                  R"(", "playWhileShown": true } } ] })");
      // The object asks for its clip when shown, so a step runs a frame of the scene and then lets
      // the mixer catch up with it, until the error arrives.
      ASSERT_TRUE(reported(w.host.log(),
                           [&] {
                             w.frames(1);
                             mixer.sync(w.host);
                           }))
          << clip << " as " << p.what;
      EXPECT_TRUE(saidOnce(w.host.log(), "sounds/" + std::string(clip) + ".ogg " + p.named))
          << clip << " as " << p.what;
      w.host.log().clear();
    }
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

TEST(SdlContentFiles, AClipThatIsNoRegularFileFinishesItsPlayerAndIsNamed) {
  Renderer r;
  for (const Planted& p : kPlanted) {
    testsupport::TempDir dir;
    p.plant(fs::path(dir.path()) / "fin.mp4");
    host::Log log;
    host::sdl::FfmpegVideo video(r.renderer, dir.path(), log);
    host::VideoPlayer player;
    player.clip = "fin";
    video.prepare(player);
    // The error has to arrive before play is called, so the player below is started on a clip
    // already known to be bad.
    ASSERT_TRUE(reported(log, [&] { video.update(0); })) << p.what;
    video.play(player);
    EXPECT_TRUE(player.isFinished()) << p.what;
    EXPECT_TRUE(saidOnce(log, std::string("cannot play video/fin.mp4: it ") + p.named)) << p.what;
    // The player is declared after the video and so is destroyed before it; closing here happens
    // while both still exist.
    video.closeAll();
  }
}

}  // namespace
