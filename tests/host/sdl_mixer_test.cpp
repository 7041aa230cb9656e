// Sound through SDL2_mixer on SDL's dummy audio driver.
#include "host/sdl/mixer.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>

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

}  // namespace
