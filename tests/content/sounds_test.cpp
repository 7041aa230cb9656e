// Every action of the shipped game sounds: each event is played and the clip it asks for is in the
// audio service's record of shots (what the mixer is handed), once, and no start of a level sounds.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>

#include "content/shipped_game.h"

namespace {

using testsupport::ShippedGame;

struct SoundCase {
  const char* what;
  const char* scene;
  const char* script;  ///< lines of an input script, played from the scene's first frame
  const char* clip;
};

void PrintTo(const SoundCase& c, std::ostream* os) { *os << c.what; }

// The clips that sound at a level's start (its music, its beds) are not shots; a shot is an event.
const SoundCase kSounds[] = {
    {"jump", "WN1", "1.0 press Space\n1.3 release Space\n", "salto"},
    {"landing", "WN1", "1.0 press Space\n1.3 release Space\n", "aterriza"},
    {"charge picked", "WN1", "1.0 touch orbe1 Player\n", "carga"},
    {"power full", "WN1", "1.0 touch orbe1 Player\n1.1 touch orbe2 Player\n1.2 touch orbe3 Player\n", "poder_lleno"},
    {"key picked", "WN1", "1.0 touch player clock\n", "llave"},
    {"door opened", "WN1", "1.0 touch player clock\n1.1 touch player clock\n1.2 touch puertaT Player\n", "puerta"},
    {"hit", "WN1", "1.0 touch player Enemigo\n", "golpe"},
    {"death", "WN1", "1.0 touch player Enemigo\n", "muerte"},
    {"chapter-two take-off", "N2.1", "1.0 press Space\n1.3 release Space\n", "salto"},
    {"chapter-two checkpoint", "camino4", "1.0 touch punto Player\n", "ch2/brillo"},
    {"menu button", "inicio", "1.0 click creditos\n", "clic"},
    {"pause button", "WN1", "1.0 click pause.boton\n", "clic"},
    {"slider moved", "opciones", "1.0 slider volumen_efectos 40\n", "desliza"},
};

class GameSounds : public ::testing::TestWithParam<SoundCase> {};

TEST_P(GameSounds, EachEventPlaysItsClipOnce) {
  const SoundCase& c = GetParam();
  ShippedGame game;
  ASSERT_TRUE(game.host->loadNow(c.scene));
  game.frames(30);
  EXPECT_EQ(game.host->audio().played(c.clip), 0) << c.clip << " before the event";
  std::string script = game.dir.path() + "/sounds.txt";
  std::ofstream(script) << c.script << "3.0 expect vidas 5\n";
  game.play(script);
  EXPECT_EQ(game.host->audio().played(c.clip), 1) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Shipped, GameSounds, ::testing::ValuesIn(kSounds), [](const auto& info) {
  std::string n = info.param.what;
  for (char& ch : n)
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return n;
});

// Standing, walking and a level entered with keys, charges and deaths already counted say nothing.
TEST(GameSoundsQuiet, ALevelEnteredWithProgressAndWalkedOnSaysNothing) {
  ShippedGame game;
  ASSERT_TRUE(game.host->loadNow("WN1"));
  game.frames(5);
  std::string script = game.dir.path() + "/walk.txt";
  std::ofstream(script) << "0.5 touch player clock\n0.6 touch orbe1 Player\n1.0 press D\n2.0 release D\n";
  ASSERT_EQ(game.play(script), "");
  ASSERT_TRUE(game.host->loadNow("WN1"));  // the keys are still held when the level starts again
  game.frames(120);
  for (const char* clip : {"salto", "aterriza", "llave", "golpe", "clic"})
    EXPECT_EQ(game.host->audio().played(clip), clip == std::string("llave") ? 1 : 0) << clip;
}

TEST(GameSoundsQuiet, GameOverSoundsWhenItsScreenOpens) {
  ShippedGame game;
  ASSERT_TRUE(game.host->loadNow("count"));
  game.frames(2);
  EXPECT_EQ(game.host->find("sonido_fin")->audio()->playCount, 1);
}

TEST(GameSoundsDuck, ACrowdOfEffectsIsKeptNearTheLoudnessOfTwo) {
  EXPECT_EQ(host::Audio::duck(0), 1.0f);
  EXPECT_EQ(host::Audio::duck(1), 1.0f);
  for (int n = 2; n < 30; ++n) {
    EXPECT_LT(host::Audio::duck(n), host::Audio::duck(n - 1)) << n;
    // n + 1 equal sounds at this level sum (as power) to what two sound at full level
    EXPECT_NEAR((n + 1) * host::Audio::duck(n) * host::Audio::duck(n), 2.0f, 1e-4) << n;
  }
}

}  // namespace
