// A clip is opened and its first frame decoded on a worker: preparing never waits for it.
#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "host/parts.h"
#include "host/sdl/ffmpeg_video.h"

namespace {

// Draws in memory through a software renderer, so no window is needed. The tests declare their
// FfmpegVideo after this object, so the video is destroyed first, while the renderer and the log
// it was given still exist.
struct VideoWorld {
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
  // Built from `target`, which therefore has to stay declared above it.
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
  host::Log log;

  ~VideoWorld() {
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
  }
  /// Frames of no time pass until `done`; false when it never comes.
  bool updateUntil(host::sdl::FfmpegVideo& video, const std::function<bool()>& done) {
    // `done` is tested before the clock, so a result that arrives on the last update still counts.
    // The 20 seconds only bound a failure; the one millisecond sleep leaves the worker time to
    // run.
    for (auto start = std::chrono::steady_clock::now(); !done();) {
      if (std::chrono::steady_clock::now() - start > std::chrono::seconds(20)) return false;
      video.update(0);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
};

TEST(SdlVideo, AClipIsPreparedOnceItsFirstFrameArrivesAndPlayingWaitsForIt) {
  VideoWorld w;
  ASSERT_NE(w.renderer, nullptr);
  host::sdl::FfmpegVideo video(w.renderer, std::string(LLAVERO_SOURCE_ASSETS) + "/video", w.log);
  host::VideoPlayer player;
  player.clip = "fin_capitulo1";
  video.prepare(player);
  EXPECT_FALSE(player.isPrepared()) << "opened behind the game, not by the one asking";
  EXPECT_EQ(video.texture(player.texture()), nullptr) << "no picture before the first frame";
  video.play(player);  // a slow clip is played before it is ready
  ASSERT_TRUE(w.updateUntil(video, [&] { return player.isPrepared(); })) << "never prepared";
  EXPECT_NE(video.texture(player.texture()), nullptr);
  EXPECT_FALSE(player.isFinished()) << "plays from its first frame";
  EXPECT_TRUE(w.log.lines().empty());
  // Closes the clip while `player` is still alive; `player` is declared after `video` and is
  // destroyed before it.
  video.closeAll();
}

TEST(SdlVideo, AMissingClipFinishesItsPlayerAndIsReportedOnce) {
  VideoWorld w;
  host::sdl::FfmpegVideo video(w.renderer, std::string(LLAVERO_SOURCE_ASSETS) + "/video", w.log);
  // Failure has to reach the player in both orders: a play already waiting is finished by the
  // updates, and a play that comes after the report is finished at once, with no further update.
  for (bool playFirst : {true, false}) {
    host::VideoPlayer player;
    player.clip = "no_such_clip";
    video.prepare(player);
    if (playFirst) video.play(player);
    ASSERT_TRUE(w.updateUntil(video, [&] { return !w.log.lines().empty(); })) << "never reported";
    if (!playFirst) video.play(player);
    EXPECT_TRUE(player.isFinished()) << (playFirst ? "played before" : "played after") << " the clip was looked for";
    EXPECT_FALSE(player.isPrepared());
    EXPECT_EQ(w.log.lines().size(), 1u);
    // `player` ends with this round while `video` goes on to the next, so it has to be forgotten
    // here. The log is emptied too, or the next wait would end at once on the old line.
    video.forget(player);
    w.log.clear();
  }
}

TEST(SdlVideo, APlayerGoneWhileItsClipOpensIsLeftAlone) {
  VideoWorld w;
  host::sdl::FfmpegVideo video(w.renderer, std::string(LLAVERO_SOURCE_ASSETS) + "/video", w.log);
  auto gone = std::make_unique<host::VideoPlayer>();
  gone->clip = "fin_capitulo1";
  video.prepare(*gone);
  // Has to come before the reset, while the reference is still valid.
  video.forget(*gone);
  gone.reset();  // its clip, still opening, must not reach it
  // Asks for the same clip again, and the updates that wait for it run after the first player has
  // been destroyed.
  host::VideoPlayer next;
  next.clip = "fin_capitulo1";
  video.prepare(next);
  ASSERT_TRUE(w.updateUntil(video, [&] { return next.isPrepared(); }));
  EXPECT_NE(video.texture(next.texture()), nullptr);
  video.closeAll();
}

}  // namespace
