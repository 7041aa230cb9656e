// The whole game from a fresh save, played by committed input scripts (one by keys alone):
// both chapters to their ends through the main menu, the tutorial offered once, and the index showing
// both chapters done.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "shipped_game.h"
#include "state/datos_a_guardar.h"
#include "state/heredable.h"
#include "state/nrbf.h"

namespace {

using testsupport::kFrameRates;
using testsupport::readFile;
using testsupport::ShippedGame;

namespace fs = std::filesystem;

// Both scripts play at every display rate players have.
class WholeGame : public ::testing::TestWithParam<int> {};

/// Plays `script` from a fresh save and checks that both chapters end saved as done.
void bothChaptersDone(const char* script, int rate) {
  ShippedGame game;
  auto& host = game.host;
  const std::string& dir = game.dir.path();
  ASSERT_FALSE(fs::exists(fs::path(dir) / "datos.dat"));
  ASSERT_TRUE(host->loadNow("inicio"));
  ASSERT_EQ(game.play(fs::path(LLAVERO_TEST_DATA) / "content" / script, rate), "");

  // After the last play the game resumes at the tutorial, with both chapters saved as done.
  EXPECT_EQ(host->scenes().current(), "tuto2");
  EXPECT_TRUE(Heredable::heredable->T1);
  EXPECT_TRUE(Heredable::heredable->T2);
  EXPECT_FALSE(Heredable::heredable->p2);
  EXPECT_EQ(Heredable::heredable->punto, 5);
  EXPECT_TRUE(fs::exists(fs::path(dir) / "datos.dat"));
}

TEST_P(WholeGame, FreshSaveToBothChaptersDone) { bothChaptersDone("whole_game.txt", GetParam()); }

// The same game by the keyboard alone: the menus through their focus, chapter two's flights by the
// arrow keys. Its flights press keys for parts of a quarter second, which a 30 Hz frame cannot time.
class WholeGameByKeys : public ::testing::TestWithParam<int> {};
TEST_P(WholeGameByKeys, FromAFreshSaveToBothChaptersDone) { bothChaptersDone("whole_game_keys.txt", GetParam()); }

// A first run that spends every life, continues once through a video watched to the end, and
// finishes chapter one with no spare life left.
TEST_P(WholeGame, FirstRunThroughAContinueToTheEndOfChapterOne) {
  ShippedGame game;
  ASSERT_TRUE(game.host->loadNow("inicio"));
  ASSERT_EQ(game.play(fs::path(LLAVERO_TEST_DATA) / "content" / "first_run_continue.txt", GetParam()), "");

  DatosAGuardar saved;
  std::string error;
  ASSERT_TRUE(state::decode(readFile(fs::path(game.dir.path()) / "datos.dat"), saved, &error)) << error;
  EXPECT_TRUE(saved.T1);
  EXPECT_EQ(saved.Gnivel, std::optional<std::string>("WN1"));
  EXPECT_EQ(saved.vidas, 0);
  EXPECT_EQ(saved.video, 1.0f);
}

std::string atRate(const ::testing::TestParamInfo<int>& info) { return "at_" + std::to_string(info.param); }
INSTANTIATE_TEST_SUITE_P(Rates, WholeGame, ::testing::ValuesIn(kFrameRates), atRate);
INSTANTIATE_TEST_SUITE_P(Rates, WholeGameByKeys, ::testing::Values(60, 120, 144), atRate);

}  // namespace
