// The whole game from a fresh save, played by one committed input script: both chapters to their
// ends through the main menu, the tutorial offered once, and the index showing both chapters done.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/game_classes.h"
#include "host/headless/script.h"
#include "host/host.h"
#include "host/scene_file.h"
#include "state/heredable.h"
#include "support/test_host.h"

namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(WholeGame, FreshSaveToBothChaptersDone) {
  testsupport::TempDir dir;
  host::Registry registry;
  registerGameClasses(registry);
  auto host = std::make_unique<host::Host>(registry);
  std::vector<std::string> errors;
  host::Assets assets = host::Assets::open(LLAVERO_SOURCE_ASSETS, errors);
  for (auto& e : errors) ADD_FAILURE() << e;
  host::useAssets(*host, assets);
  host->storage().setDataDirectory(dir.path());
  ASSERT_FALSE(fs::exists(fs::path(dir.path()) / "datos.dat"));
  ASSERT_TRUE(host->loadNow("inicio"));

  std::string text = readFile(fs::path(LLAVERO_TEST_DATA) / "content" / "whole_game.txt");
  ASSERT_FALSE(text.empty());
  std::vector<host::headless::ScriptEvent> events;
  host::headless::ScriptError error;
  ASSERT_TRUE(host::headless::parseScript(text, events, error)) << error.line << ": " << error.message;
  host::headless::Runner runner(*host, std::move(events));
  ASSERT_TRUE(runner.runScript(1.0f / 60.0f)) << runner.failure();

  // After the last play the game resumes at the tutorial, with both chapters saved as done.
  EXPECT_EQ(host->scenes().current(), "tuto2");
  EXPECT_TRUE(Heredable::heredable->T1);
  EXPECT_TRUE(Heredable::heredable->T2);
  EXPECT_FALSE(Heredable::heredable->p2);
  EXPECT_EQ(Heredable::heredable->punto, 5);
  EXPECT_TRUE(fs::exists(fs::path(dir.path()) / "datos.dat"));
}

}  // namespace
