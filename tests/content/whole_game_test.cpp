// The whole game from a fresh save, played by one committed input script: both chapters to their
// ends through the main menu, the tutorial offered once, and the index showing both chapters done.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "shipped_game.h"
#include "state/heredable.h"

namespace {

namespace fs = std::filesystem;

TEST(WholeGame, FreshSaveToBothChaptersDone) {
  content::ShippedGame game;
  auto& host = game.host;
  const std::string& dir = game.dir.path();
  ASSERT_FALSE(fs::exists(fs::path(dir) / "datos.dat"));
  ASSERT_TRUE(host->loadNow("inicio"));
  ASSERT_EQ(game.play(fs::path(LLAVERO_TEST_DATA) / "content" / "whole_game.txt"), "");

  // After the last play the game resumes at the tutorial, with both chapters saved as done.
  EXPECT_EQ(host->scenes().current(), "tuto2");
  EXPECT_TRUE(Heredable::heredable->T1);
  EXPECT_TRUE(Heredable::heredable->T2);
  EXPECT_FALSE(Heredable::heredable->p2);
  EXPECT_EQ(Heredable::heredable->punto, 5);
  EXPECT_TRUE(fs::exists(fs::path(dir) / "datos.dat"));
}

}  // namespace
