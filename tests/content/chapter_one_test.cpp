// Chapter one played through its shipped levels: every level is finished by its input script (with
// chapter_level_test.cpp), a death reloads its level, an exit places the player at the next level's
// entry point, and the chapter's levels use every chapter-one behaviour class.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <set>
#include <string>

#include "shipped_game.h"

namespace {

using json = nlohmann::json;
using testsupport::addClasses;
using testsupport::ChapterLevel;
using testsupport::LevelCase;
using testsupport::levelsOf;
using testsupport::ratedLevelName;
using testsupport::readScene;
using testsupport::ShippedGame;

const std::filesystem::path kScripts = testsupport::chapterScripts(1);

// Each script ends with the scene its level leads to (or, for the death, the same level again).
const LevelCase kLevels[] = {
    {"RLogonim1", "RLogonim1.txt"},        // opening moment, gap, monster, step, bridge; exit to Bosque at b
    {"RLogonim1", "RLogonim1_death.txt"},  // a fall into the kill zone spends a life and reloads the level
    {"Bosque", "Bosque.txt"},              // platform ride, falling bridge, progress mark, key 1, power, blast
    {"WN1", "WN1.txt"},                    // chaser, convoy removed by the power, keys, reveal, door, gate
    {"Bolas1", "Bolas1.txt"},              // the lever raises the target for each ball; videoF2, chapter one done
};

INSTANTIATE_TEST_SUITE_P(ChapterOne, ChapterLevel, levelsOf(1, kLevels), ratedLevelName);

// Key 1 taken in Bosque arms the staged moment of WN1 that clears the glitch for good and lights the
// first brazier when WN1 loads; a second visit starts without the glitch.
TEST(ChapterOne, KeyOneFromBosqueClearsTheGlitchInWN1) {
  ShippedGame game(kScripts);
  ASSERT_TRUE(game.host->loadNow("Bosque"));
  ASSERT_EQ(game.play("Bosque.txt"), "");
  ASSERT_EQ(game.host->scenes().current(), "WN1");
  ASSERT_TRUE(game.host->loadNow("WN1"));
  EXPECT_EQ(game.play("WN1_glitch.txt"), "");
  ASSERT_TRUE(game.host->loadNow("WN1"));
  EXPECT_EQ(game.play("WN1_revisit.txt"), "");
}

TEST(ChapterOne, WN1WarnsOfTheTruckAndNamesTheFireWhileTheBarIsFull) {
  ShippedGame game(kScripts);
  ASSERT_TRUE(game.host->loadNow("WN1"));
  EXPECT_EQ(game.play("WN1_truck_hints.txt"), "");
}

// The set piece needs the player: the balls roll by a lowered target however long he stands still.
TEST(ChapterOne, Bolas1StoodStillNeverReachesTheVideo) {
  ShippedGame game(kScripts);
  ASSERT_TRUE(game.host->loadNow("Bolas1"));
  for (int frame = 0; frame < 300 * 60; ++frame) {
    game.host->frame(1.0f / 60.0f);
    ASSERT_EQ(game.host->scenes().current(), "Bolas1") << "after " << frame / 60.0 << " s";
  }
  EXPECT_EQ(game.play("Bolas1_still.txt"), "");
}

// The chapter-one classes, each of which some chapter-one level must carry.
const char* const kChapterOneClasses[] = {
    "Heredable", "Movimiento1", "Camara", "mountros", "arañacae", "placa", "plataformas", "P_cae", "pendulo",
    "seguimiento", "verifica", "M_movimiento", "MF1", "ruedas", "camina_M", "llaves", "prende_fuego", "Fuerza",
    "tocaenemigo", "muereM", "abre1", "abrep2", "quitaGli", "inicio", "apreceLVL", "Control_explo", "explosion",
    "controlexplo", "pasos", "Desaparece", "aparec_sencillo", "Apare_Doble", "apareceM2", "DESTprim",
    "ContadorPn", "ControlPN", "cambioN", "Bloques", "golpe", "bolas", "Des_Bol", "Ac_BF", "checabolas"};

TEST(ChapterOne, LevelsUseEveryChapterOneClass) {
  std::set<std::string> used;
  for (const char* level : {"RLogonim1", "Bosque", "WN1", "Bolas1"}) {
    json j = readScene(level);
    ASSERT_FALSE(j.is_discarded()) << level;
    addClasses(j, used);
  }
  for (const char* c : kChapterOneClasses) EXPECT_TRUE(used.count(c)) << c << " is used by no chapter-one level";
}

// Every level holds the game state first and a player whose level name is its own scene.
TEST(ChapterOne, EveryLevelStartsWithTheGameStateAndNamesItself) {
  for (const char* level : {"RLogonim1", "Bosque", "WN1", "Bolas1"}) {
    json j = readScene(level);
    ASSERT_FALSE(j.is_discarded()) << level;
    EXPECT_EQ(j["scene"], level);
    EXPECT_EQ(j["gravity"], json::array({0, -300})) << level;
    ASSERT_FALSE(j["objects"].empty()) << level;
    EXPECT_EQ(j["objects"][0]["behaviours"][0]["class"], "Heredable") << level;
    bool found = false;
    for (auto& o : j["objects"]) {
      if (o.value("id", "") != "player") continue;
      // The player prefab's instance names its level in its overrides.
      if (o.contains("prefab")) {
        EXPECT_EQ(o["overrides"]["Movimiento1.Nivel"], level);
        found = true;
      }
      for (auto& b : o["behaviours"])
        if (b["class"] == "Movimiento1") {
          EXPECT_EQ(b["fields"]["Nivel"], level);
          found = true;
        }
    }
    EXPECT_TRUE(found) << level << " has no player";
  }
}

}  // namespace
