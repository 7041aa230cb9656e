// Chapter two played through its shipped scenes: every level is finished by its input script (with
// chapter_level_test.cpp) with real physics and tilt steering, a death after a hearth resumes there through
// the chapter's entry scene, the chapter restart from the index after a chapter-two pause opens N2.1,
// the entry scene opens the scene of every checkpoint, and the shipped scenes use every registered
// class between them.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/game_classes.h"
#include "host/headless/headless_platform.h"
#include "host/input/input_script.h"
#include "player/camina_v.h"
#include "shipped_game.h"
#include "state/heredable.h"

namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;
using testsupport::addClasses;
using testsupport::ChapterLevel;
using testsupport::LevelCase;
using testsupport::levelsOf;
using testsupport::ratedLevelName;
using testsupport::readFile;
using testsupport::readScene;
using testsupport::ShippedGame;

const fs::path kScripts = testsupport::chapterScripts(2);
const fs::path kAssets = fs::path(LLAVERO_SOURCE_ASSETS);

// Each script ends with the scene its level leads to, or for a death with the scene it resumes in.
const LevelCase kLevels[] = {
    {"tuto2", "tuto2.txt"},                        // seven lives, hints in the air, tilted flights; to N2.1
    {"tuto2", "tuto2_death.txt"},                  // a fall: the retry card, the entry scene, seven lives again
    {"N2.1", "N2.1.txt"},                          // hearth 1, cloud bridge, the eyes on a second camera; to camino4
    {"camino4", "camino4.txt"},                    // hearth 2, flap climb, the look up, flap flight; to camino3
    {"camino3", "camino3.txt"},                    // hearth 3, music switch and giant, feather of key 5; to N2.5
    {"camino3", "camino3_death.txt"},              // a death after hearth 3 resumes in camino3 through chapter2
    {"N2.5", "N2.5.txt"},                          // hearth 4, the guardian's eyes, the bird's blast, steps; to N2.6
    {"N2.6", "N2.6.txt"},                          // hearth 5, power against the giant, flap flight; to the end
    {"camino4", "restart_from_pause.txt"},         // chapter-two pause, menu, index restart: N2.1
};

INSTANTIATE_TEST_SUITE_P(ChapterTwo, ChapterLevel, levelsOf(2, kLevels), ratedLevelName);

// The levels played one after the other from the tutorial, as the exits lead: the checkpoints
// advance one by one and the chapter ends marked done with the tutorial as the scene to resume.
TEST(ChapterTwo, LevelsChainFromTheTutorialToTheEnd) {
  ShippedGame game(kScripts);
  ASSERT_TRUE(game.host->loadNow("tuto2"));
  const char* const chain[] = {"tuto2", "N2.1", "camino4", "camino3", "N2.5", "N2.6"};
  for (const char* level : chain) {
    ASSERT_EQ(game.host->scenes().current(), level);
    // Each level's script starts at its own load with no key held, as the test above runs it; the
    // game state comes along from the level before.
    game.host->input().keyUp(host::Key::D);
    ASSERT_TRUE(game.host->loadNow(level));
    ASSERT_EQ(game.play(std::string(level) + ".txt"), "") << level;
  }
  EXPECT_EQ(game.host->scenes().current(), "creditos");
  EXPECT_TRUE(Heredable::heredable->T2);
  EXPECT_EQ(Heredable::heredable->Gnivel, "tuto2");
  EXPECT_EQ(Heredable::heredable->punto, 5);
}

struct CheckpointCase {
  int punto;
  const char* scene;  // what the entry scene opens
};

void PrintTo(const CheckpointCase& c, std::ostream* os) { *os << "punto " << c.punto; }

const CheckpointCase kCheckpoints[] = {
    {0, "tuto2"}, {1, "N2.1"}, {2, "camino4"}, {3, "camino3"}, {4, "N2.5"}, {5, "N2.6"}, {6, "tuto2"},
};

class ChapterEntry : public ::testing::TestWithParam<CheckpointCase> {};

// The entry scene waits while its card is read (2.5 s) and opens the scene of the last checkpoint; a level opened that
// way shows its own hearth already burning, and no other level's.
TEST_P(ChapterEntry, OpensTheSceneOfTheLastCheckpoint) {
  ShippedGame game(kScripts);
  ASSERT_TRUE(game.host->loadNow("chapter2"));
  Heredable::heredable->punto = GetParam().punto;
  game.frames(145);
  EXPECT_EQ(game.host->scenes().current(), "chapter2") << "opened before the card was read";
  game.frames(15);
  const std::string want = GetParam().scene;
  ASSERT_EQ(game.host->scenes().current(), want);
  if (want == "tuto2") return;
  game.frames(2);
  host::SceneObject* fire = game.host->find("fuego");
  host::SceneObject* hearth = game.host->find("punto");
  ASSERT_TRUE(fire && hearth) << want;
  EXPECT_TRUE(fire->shown()) << want;
  EXPECT_FALSE(hearth->shown()) << want;
}

INSTANTIATE_TEST_SUITE_P(Checkpoints, ChapterEntry, ::testing::ValuesIn(kCheckpoints),
                         [](const ::testing::TestParamInfo<CheckpointCase>& info) {
                           return "punto" + std::to_string(info.param.punto);
                         });

// Every level of the chapter holds the game state first, a chapter-two player, and one hearth whose
// number is the one the entry scene maps to that level; a death in a level goes through the entry
// scene, so it resumes at the last hearth.
TEST(ChapterTwo, EveryLevelHasItsHearthAndResumesThroughTheEntry) {
  const std::map<std::string, int> hearth = {{"N2.1", 1}, {"camino4", 2}, {"camino3", 3}, {"N2.5", 4}, {"N2.6", 5}};
  for (const char* level : {"tuto2", "N2.1", "camino4", "camino3", "N2.5", "N2.6"}) {
    json j = readScene(level);
    ASSERT_FALSE(j.is_discarded()) << level;
    EXPECT_EQ(j["scene"], level);
    EXPECT_EQ(j["gravity"], json::array({0, -300})) << level;
    EXPECT_EQ(j["objects"][0]["behaviours"][0]["class"], "Heredable") << level;
    std::vector<int> hearths;
    bool pause2 = false;
    for (auto& o : j["objects"]) {
      if (o.value("prefab", "") == "pause2") pause2 = true;
      for (auto& b : o.value("behaviours", json::array()))
        if (b["class"] == "V_Punto") hearths.push_back(b["fields"]["nivel"].get<int>());
    }
    // The character as loaded, its prefab's fields and the level's overrides together.
    ShippedGame game(kScripts);
    ASSERT_TRUE(game.host->loadNow(level)) << level;
    std::vector<const caminaV*> players;
    for (auto& o : game.host->scene()->objects())
      if (const caminaV* c = o->find<caminaV>()) players.push_back(c);
    ASSERT_EQ(players.size(), 1u) << level;
    EXPECT_EQ(players[0]->tutorial, std::string(level) == "tuto2") << level;
    EXPECT_EQ(players[0]->Nivel, players[0]->tutorial ? "consejo2" : "chapter2") << level;
    EXPECT_TRUE(pause2) << level << " pauses without the chapter-two pause";
    if (hearth.count(level))
      EXPECT_EQ(hearths, std::vector<int>{hearth.at(level)}) << level;
    else
      EXPECT_TRUE(hearths.empty()) << level;
  }
}

// Between them the shipped scenes and prefabs use every registered class (as `llavero unused` counts).
// A flight steered three ways in the flying level: by the left steering button, by the left arrow
// key, and not at all. The button turns the flight exactly as the key does (the same tilt, scaled by
// the same VelV), which is well to the left of the unsteered one.
TEST(ChapterTwo, TheSteeringButtonsTurnTheFlightAsTheArrowKeysDo) {
  const std::string flight = "4.0 tap Space\n4.2 STEER\n4.3 tap Space\n4.6 tap Space\n4.9 UNSTEER\n5.0 expect scene camino4\n";
  auto landing = [&](const std::string& steer, const std::string& unsteer) {
    ShippedGame game(kScripts);
    EXPECT_TRUE(game.host->loadNow("camino4"));
    std::string text = flight;
    text.replace(text.find("STEER"), 5, steer);
    text.replace(text.find("UNSTEER"), 7, unsteer);
    std::vector<host::ScriptEvent> events;
    host::ScriptError error;
    EXPECT_TRUE(host::parseScript(text, events, error)) << error.message;
    host::headless::ScriptedPlay runner(*game.host, std::move(events));
    host::Settings settings;
    settings.steering = host::Steering::Buttons;
    runner.useSettings(settings);
    EXPECT_TRUE(runner.runScript(1.0f / 60)) << runner.failure();
    EXPECT_TRUE(game.host->find("girar")->shown());
    return game.host->find("player")->position().x;
  };
  float button = landing("hold girar_izq", "release girar_izq");
  float key = landing("press Left", "release Left");
  float none = landing("expect scene camino4", "expect scene camino4");
  EXPECT_FLOAT_EQ(button, key);
  EXPECT_LT(button, none - 10);
}

TEST(ChapterTwo, ShippedScenesUseEveryRegisteredClass) {
  std::set<std::string> used;
  for (const char* dir : {"scenes", "prefabs"})
    for (auto& e : fs::directory_iterator(kAssets / dir)) {
      if (e.path().extension() != ".json") continue;
      json j = json::parse(readFile(e.path()), nullptr, false);
      ASSERT_FALSE(j.is_discarded()) << e.path().filename();
      addClasses(j, used);
    }
  host::Registry registry;
  registerGameClasses(registry);
  for (auto& c : registry.classes()) EXPECT_TRUE(used.count(c->name)) << c->name << " is used by no shipped scene";
}

}  // namespace
