// A script's keys and pad buttons reach the game through the run's one router, as a window's do:
// Escape pauses a level and resumes it, presses a screen's back button, and a pad's start and B do
// the same; a key bound to another action does that action.
#include <gtest/gtest.h>

#include <string>

#include "content/shipped_game.h"
#include "host/run/input_router.h"
#include "ui/pausa.h"

namespace {

using testsupport::ShippedGame;

struct KeyCase {
  const char* scene;
  const char* script;
};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.scene << ": " << c.script; }

// The pause flag lasts as long as the process, as it lasts the app's life.
class ScriptedKeys : public testing::TestWithParam<KeyCase> {
 protected:
  void SetUp() override { pausa::jp = false; }
};

TEST_P(ScriptedKeys, DoWhatTheyDoInAWindow) {
  ShippedGame game;
  ASSERT_TRUE(game.host->loadNow(GetParam().scene));
  EXPECT_EQ(game.playText(GetParam().script), "");
}

INSTANTIATE_TEST_SUITE_P(
    EscapeAndBack, ScriptedKeys,
    testing::Values(
        // A level's pause toggle: Escape pauses, Escape again resumes, in both chapters.
        KeyCase{"WN1",
                "0.5 tap Escape\n0.6 expect pause.panel.shown true\n"
                "1.0 tap Escape\n1.1 expect pause.panel.shown false\n"},
        KeyCase{"tuto2", "0.5 tap Escape\n0.6 expect pause.panel.shown true\n1.0 tap Escape\n1.1 expect pause.panel.shown false\n"},
        // Held down, Escape presses once: key repeats and the release press nothing.
        KeyCase{"WN1", "0.5 press Escape\n1.5 release Escape\n1.6 expect pause.panel.shown true\n"},
        // A menu's back button, one screen up at a time.
        KeyCase{"options", "0.2 tap Escape\n0.4 expect scene inicio\n"},
        KeyCase{"controles",
                "0.2 tap Escape\n0.4 expect scene opciones\n0.6 tap Escape\n0.8 expect scene options\n"
                "1.0 tap Escape\n1.2 expect scene inicio\n"},
        KeyCase{"tactil", "0.2 tap Escape\n0.4 expect scene controles\n"},
        // The main menu has nothing to go back to.
        KeyCase{"inicio", "0.2 tap Escape\n0.4 expect scene inicio\n"}));

/// The router's edges as a pad gives them, between frames of a headless run.
class PadEdges : public testing::Test {
 protected:
  void SetUp() override {
    pausa::jp = false;
    ASSERT_TRUE(game.host->loadNow("WN1"));
  }
  void button(host::headless::ScriptedPlay& play, const char* name, bool down) {
    host::InputEdge e;
    e.kind = host::InputEdge::Kind::PadButton;
    e.name = name;
    e.down = down;
    play.game().input().route(e);
  }
  bool paused() { return game.host->find("pause.panel")->shown(); }

  ShippedGame game;
};

TEST_F(PadEdges, StartAndBPauseAndResumeAndSouthJumps) {
  host::headless::ScriptedPlay play(*game.host);
  ASSERT_TRUE(play.run(30, 1.0f / 60));
  button(play, "start", true);
  ASSERT_TRUE(play.run(1, 1.0f / 60));
  button(play, "start", false);
  ASSERT_TRUE(play.run(5, 1.0f / 60));
  EXPECT_TRUE(paused());
  EXPECT_EQ(play.game().input().device(), host::InputDevice::Keys);
  button(play, "b", true);
  ASSERT_TRUE(play.run(5, 1.0f / 60));
  EXPECT_FALSE(paused());
  // South holds the jump key as long as the button is down.
  button(play, "a", true);
  ASSERT_TRUE(play.run(1, 1.0f / 60));
  EXPECT_TRUE(game.host->input().held(host::Key::Space));
  button(play, "a", false);
  ASSERT_TRUE(play.run(1, 1.0f / 60));
  EXPECT_FALSE(game.host->input().held(host::Key::Space));
}

// A component that takes an edge first keeps it from the game, and lets the others through.
TEST_F(PadEdges, AnEdgeTakenFirstNeverReachesTheGame) {
  host::headless::ScriptedPlay play(*game.host);
  int taken = 0;
  play.game().input().takeFirst([&taken](const host::InputEdge& e) {
    if (e.kind != host::InputEdge::Kind::PadButton || e.name != "start") return false;
    ++taken;
    return true;
  });
  ASSERT_TRUE(play.run(30, 1.0f / 60));
  button(play, "start", true);
  ASSERT_TRUE(play.run(5, 1.0f / 60));
  EXPECT_EQ(taken, 1);
  EXPECT_FALSE(paused());
  button(play, "b", true);
  ASSERT_TRUE(play.run(5, 1.0f / 60));
  EXPECT_TRUE(paused());
}

}  // namespace
