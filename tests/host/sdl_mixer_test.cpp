// Sound through SDL2_mixer on SDL's dummy audio driver.
#include "host/sdl/mixer.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <thread>

#include "support/test_host.h"

namespace {

/// A second of silence as 16-bit mono PCM.
void writeWav(const std::string& path) {
  const uint32_t rate = 22050, bytes = rate * 2;
  auto u32 = [](std::ofstream& o, uint32_t v) { o.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [](std::ofstream& o, uint16_t v) { o.write(reinterpret_cast<const char*>(&v), 2); };
  std::ofstream o(path, std::ios::binary);
  o << "RIFF";
  u32(o, 36 + bytes);
  o << "WAVEfmt ";
  u32(o, 16);
  u16(o, 1);
  u16(o, 1);
  u32(o, rate);
  u32(o, rate * 2);
  u16(o, 2);
  u16(o, 16);
  o << "data";
  u32(o, bytes);
  o << std::string(bytes, '\0');
}

TEST(SdlMixer, ASoundChangedAsItsSceneIsRebuiltIsReadAgainAndPlaysOn) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
  testsupport::TestWorld w;
  writeWav(w.dir.path() + "/bucle.wav");
  const std::string scene = R"({ "scene": "test", "objects": [
      { "id": "fuente", "audio": { "clip": "bucle", "loop": true, "playWhileShown": true } } ] })";
  {
    host::sdl::Mixer mixer(w.dir.path(), w.host.log());
    mixer.start();
    ASSERT_TRUE(mixer.open());
    w.enterJson(scene);
    auto playing = [&] {
      for (int i = 0; i < 500; ++i) {
        w.frames(1);
        mixer.sync(w.host);
        if (w.obj("fuente").audio()->playing && Mix_Playing(-1) == 1) return true;
        SDL_Delay(2);
      }
      return false;
    };
    ASSERT_TRUE(playing());

    // The scene is built again and the sound's file changed in the same frame: the channel's source
    // is gone by the time the sound is dropped.
    w.enterJson(scene);
    writeWav(w.dir.path() + "/bucle.wav");
    mixer.forget("bucle");
    EXPECT_TRUE(playing());
  }
  w.sinErrores();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

/// The shipped sounds through SDL's silent audio device, which still plays them through in time.
struct MixerWorld : testsupport::TestWorld {
  MixerWorld() {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SDL_Init(SDL_INIT_AUDIO);
  }
  ~MixerWorld() { SDL_Quit(); }
  host::AudioSource& source(const std::string& id, const std::string& clip) {
    auto& a = object(id).addAudio();
    a.clip = clip;
    a.loop = true;
    return a;
  }
  /// Syncs frame by frame until `done` holds (sounds open on a worker); false after two seconds.
  bool syncUntil(host::sdl::Mixer& mixer, const std::function<bool()>& done) {
    for (int i = 0; i < 200; ++i) {
      mixer.sync(host);
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }
  /// Plays `theme` and `effect` until the mixer has both on: the music stream and one channel.
  bool bothPlaying(host::sdl::Mixer& mixer, host::AudioSource& theme, host::AudioSource& effect) {
    theme.play();
    effect.play();
    return syncUntil(mixer, [] { return Mix_PlayingMusic() && Mix_Playing(-1) == 1; });
  }
};

TEST(SdlMixer, OneThemeStreamsAtATimeBesideTheEffects) {
  MixerWorld w;
  auto& menu = w.source("menu", "musica_menu");
  auto& level = w.source("level", "musica_nivel");
  auto& fire = w.source("fire", "fuego");
  w.enter();
  host::sdl::Mixer mixer(std::string(LLAVERO_SOURCE_ASSETS) + "/sounds", w.host.log());
  mixer.start();
  ASSERT_TRUE(mixer.open());
  ASSERT_TRUE(w.bothPlaying(mixer, menu, fire));
  EXPECT_TRUE(menu.playing);

  // The theme started last takes over; the one it replaced hears by the next frame that it stopped.
  level.play();
  mixer.sync(w.host);
  mixer.sync(w.host);
  EXPECT_TRUE(Mix_PlayingMusic());
  EXPECT_TRUE(level.playing);
  EXPECT_FALSE(menu.playing);
  EXPECT_EQ(Mix_Playing(-1), 1);

  w.host.audio().setPaused(true);
  mixer.sync(w.host);
  EXPECT_TRUE(Mix_PausedMusic());
  EXPECT_EQ(Mix_Paused(-1), 1);
  w.host.audio().setPaused(false);
  mixer.sync(w.host);
  EXPECT_FALSE(Mix_PausedMusic());

  // A hidden source stops, the theme as an effect does.
  w.host.scene()->find("level")->hide();
  w.host.scene()->find("fire")->hide();
  mixer.sync(w.host);
  EXPECT_FALSE(Mix_PlayingMusic());
  EXPECT_EQ(Mix_Playing(-1), 0);
  EXPECT_FALSE(level.playing);
}

// Before its device is opened (a page before the player's first touch) nothing sounds and no device
// is made; the theme asked for meanwhile plays once it opens, and so does the click of the touch
// that opened it, in that same frame.
TEST(SdlMixer, AThemeAskedBeforeTheDeviceOpensPlaysOnceItOpens) {
  MixerWorld w;
  auto& menu = w.source("menu", "musica_menu");
  w.enter();
  host::sdl::Mixer mixer(std::string(LLAVERO_SOURCE_ASSETS) + "/sounds", w.host.log());
  menu.play();
  w.host.frame(1.0f / 60);
  w.host.audio().playOnce("poder_lleno", 1.0f);
  mixer.sync(w.host);
  EXPECT_FALSE(mixer.open());
  EXPECT_EQ(SDL_GetAudioStatus(), SDL_AUDIO_STOPPED) << "no device before it is started";

  w.host.frame(1.0f / 60);
  w.host.audio().playOnce("poder_lleno", 1.0f);
  mixer.start();
  ASSERT_TRUE(mixer.open());
  mixer.sync(w.host);
  EXPECT_EQ(Mix_Playing(-1), 1) << "the click of the touch that let sound start";
  EXPECT_TRUE(w.syncUntil(mixer, [&] { return Mix_PlayingMusic() && menu.playing; }));
  w.sinErrores();
}

// The scene just left may still be playing when the next one is entered: its sounds stop with it.
TEST(SdlMixer, EnteringAnotherSceneStopsTheSoundsOfTheOneLeft) {
  MixerWorld w;
  auto& menu = w.source("menu", "musica_menu");
  auto& fire = w.source("fire", "fuego");
  w.enter();
  host::sdl::Mixer mixer(std::string(LLAVERO_SOURCE_ASSETS) + "/sounds", w.host.log());
  mixer.start();
  ASSERT_TRUE(mixer.open());
  ASSERT_TRUE(w.bothPlaying(mixer, menu, fire));
  auto next = w.host.newScene("next");
  auto& jump = next->create("jump").addAudio();
  jump.clip = "salto";
  w.host.enter(std::move(next));
  jump.play();
  mixer.sync(w.host);
  EXPECT_FALSE(Mix_PlayingMusic());
  ASSERT_TRUE(w.syncUntil(mixer, [&] { return jump.playing && Mix_Playing(-1) == 1; }));
}

// Settings may change in the frame that enters another scene, before the mixer has seen it: the
// sounds on the channels belong to sources that are gone, and the new volumes reach the channels
// without asking them.
TEST(SdlMixer, NewVolumesInTheFrameThatLeavesTheScenePlayingReachEveryChannel) {
  MixerWorld w;
  auto& menu = w.source("menu", "musica_menu");
  auto& fire = w.source("fire", "fuego");
  fire.volume = 0.5f;
  w.enter();
  host::sdl::Mixer mixer(std::string(LLAVERO_SOURCE_ASSETS) + "/sounds", w.host.log());
  mixer.start();
  ASSERT_TRUE(mixer.open());
  ASSERT_TRUE(w.bothPlaying(mixer, menu, fire));
  const int channel = [] {
    for (int c = 0; c < host::sdl::Mixer::kChannels; ++c)
      if (Mix_Playing(c)) return c;
    return -1;
  }();
  ASSERT_GE(channel, 0);
  w.host.enter(w.host.newScene("next"));
  mixer.setVolumes(50, 20);
  EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 2);
  EXPECT_EQ(Mix_Volume(channel, -1), static_cast<int>(0.5f * 0.2f * MIX_MAX_VOLUME));
  mixer.sync(w.host);
  EXPECT_FALSE(Mix_PlayingMusic());
  EXPECT_EQ(Mix_Playing(-1), 0);
}

}  // namespace

namespace {

// A cue's shot plays on a free channel under the effects volume, each of a crowd started together
// ducked by those already sounding; one asked as its scene is left sounds in the next, and the mute
// silences it.
TEST(SdlMixer, AShotPlaysOnceOnAFreeChannelUnderTheEffectsVolume) {
  MixerWorld w;
  w.source("fire", "fuego");  // a scene's own sound, so the shots' clip is opened when first asked
  w.enter();
  host::sdl::Mixer mixer(std::string(LLAVERO_SOURCE_ASSETS) + "/sounds", w.host.log());
  mixer.start();
  ASSERT_TRUE(mixer.open());
  mixer.setVolumes(100, 50);
  ASSERT_TRUE(w.syncUntil(mixer, [] { return true; }));
  w.host.frame(1.0f / 60);
  for (int i = 0; i < 4; ++i) w.host.audio().playOnce("poder_lleno", 1.0f);
  mixer.sync(w.host);
  ASSERT_EQ(Mix_Playing(-1), 4);
  std::vector<int> volumes, expected;
  for (int c = 0; c < host::sdl::Mixer::kChannels; ++c)
    if (Mix_Playing(c)) volumes.push_back(Mix_Volume(c, -1));
  for (int playing = 0; playing < 4; ++playing)
    expected.push_back(static_cast<int>(0.5f * host::Audio::duck(playing) * MIX_MAX_VOLUME));
  std::sort(volumes.begin(), volumes.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(volumes, expected);
  EXPECT_LT(expected.front(), expected.back()) << "the later ones are ducked";

  // A button that loads a scene asks for its click in the frame that leaves: it sounds in the next.
  Mix_HaltChannel(-1);
  w.host.frame(1.0f / 60);
  w.host.audio().playOnce("poder_lleno", 1.0f);
  w.enterJson(R"({ "scene": "next", "objects": [] })");
  mixer.sync(w.host);
  EXPECT_EQ(Mix_Playing(-1), 1);

  Mix_HaltChannel(-1);
  w.host.frame(1.0f / 60);
  w.host.audio().setPaused(true);
  w.host.audio().playOnce("poder_lleno", 1.0f);
  mixer.sync(w.host);
  EXPECT_EQ(Mix_Playing(-1), 0) << "muted";
  w.sinErrores();
}

}  // namespace
