// Every level of both chapters finished by its committed script in the headless backend with real
// physics, at each display rate players have; each chapter's tests list its levels.
#include <gtest/gtest.h>

#include "shipped_game.h"

namespace {

using testsupport::ChapterLevel;
using testsupport::chapterScripts;
using testsupport::ShippedGame;

TEST_P(ChapterLevel, ScriptFinishesTheLevel) {
  auto [chapter, level, rate] = GetParam();
  ShippedGame game(chapterScripts(chapter));
  ASSERT_TRUE(game.host->loadNow(level.scene)) << level.scene;
  EXPECT_EQ(game.play(level.script, rate), "");
}

}  // namespace
