#include <gtest/gtest.h>

#include "host/headless/headless_platform.h"
#include "host/input/input_script.h"
#include "host/system/settings.h"
#include "support/test_host.h"

namespace {

using host::parseScript;
using host::headless::ScriptedPlay;
using host::ScriptError;
using host::ScriptEvent;

TEST(Scripts, UnreadableLinesAreRefusedNamingTheirLine) {
  struct Case {
    std::string text;
    int line;
    std::string message;
  } cases[] = {
      {"soon press D", 1, "expected a time in seconds first, got 'soon'"},
      {"1 press D\n0.5 release D", 2, "times must not go back (0.5 after 1)"},
      {"# comment\n\n1 press Wheel", 3,
       "unknown key 'Wheel' (a key as the window names it: A, Space, Left, Left Shift, Keypad 8, ...)"},
      // What a script quotes of itself is shown safely and cut short.
      {"1 press \x1b[2J", 1,
       "unknown key '\\x1b[2J' (a key as the window names it: A, Space, Left, Left Shift, Keypad 8, ...)"},
      {"1 jump" + std::string(200, 'x'), 1,
       "unknown event 'jump" + std::string(76, 'x') +
           "...' (press, release, tap, click, hold, tilt, ad, touch, slider, expect, await)"},
      {"1 press F12", 1, "unknown key 'F12' (a key as the window names it: A, Space, Left, Left Shift, Keypad 8, ...)"},
      {"1 release Left Shoe", 1,
       "unknown key 'Left Shoe' (a key as the window names it: A, Space, Left, Left Shift, Keypad 8, ...)"},
      {"1 press Left Shift now", 1, "usage: TIME press KEY"},
      {"1 tilt left", 1, "expected a finite number, got 'left'"},
      {"1 tilt 1e39", 1, "expected a finite number, got '1e39'"},
      {"1 tilt 0 nan", 1, "expected a finite number, got 'nan'"},
      {"1 slider intan 1e39", 1, "expected a finite number, got '1e39'"},
      {"1 slider intan -inf", 1, "expected a finite number, got '-inf'"},
      {"1 await scene WN1 1e39", 1, "await needs a number of seconds above 0 and at most 86400, got '1e39'"},
      {"1 await scene WN1 0", 1, "await needs a number of seconds above 0 and at most 86400, got '0'"},
      {"1e300 press D", 1, "time 1e300 is past the longest script (86400 s)"},
      {"1e400 press D", 1, "expected a time in seconds first, got '1e400'"},
      {"1 expect player.x far", 1, "position checks need a finite number, got 'far'"},
      {"1 await pause.panel.y 1e999", 1, "position checks need a finite number, got '1e999'"},
      {"1 ad watched", 1, "ad result must be finished, skipped or failed"},
      {"1 touch player", 1, "usage: TIME touch OBJECT TAG"},
      {"1", 1, "missing event after the time"},
  };
  for (auto& c : cases) {
    std::vector<ScriptEvent> events;
    ScriptError e{};
    EXPECT_FALSE(parseScript(c.text, events, e)) << c.text;
    EXPECT_EQ(e.line, c.line) << c.text;
    EXPECT_EQ(e.message, c.message);
  }
}

TEST(Scripts, EventsArriveAtTheirTimeAndExpectationsReadObjectsAndSliders) {
  testsupport::TestWorld w;
  w.enterJson(R"({"scene": "s", "objects": [
      {"id": "intan", "ui": {"slider": {"min": 0, "max": 100, "wholeNumbers": true}}},
      {"id": "box", "shown": false}]})");
  std::vector<ScriptEvent> events;
  ScriptError e{};
  ASSERT_TRUE(
      parseScript("0.1 slider intan 79.6\n0.2 expect intan.value 80\n0.2 expect box.shown false\n"
                  "0.3 press D\n0.4 expect scene s\n",
                  events, e));
  ScriptedPlay runner(w.host, events);
  EXPECT_TRUE(runner.runScript(1.0f / 60)) << runner.failure();
  EXPECT_TRUE(w.host.input().held(host::Key::D));

  std::vector<ScriptEvent> wrong;
  ASSERT_TRUE(parseScript("0 expect intan.value 81\n", wrong, e));
  ScriptedPlay failing(w.host, wrong);
  EXPECT_FALSE(failing.runScript(1.0f / 60));
  EXPECT_EQ(failing.failure(), "line 1: expected intan.value 81, got 80");
}

// A shown text is what the player reads: "3.000000" on screen is a formatting fault, not a 3.
TEST(Scripts, TextIsComparedExactlyAndOtherValuesAsNumbers) {
  struct Case {
    std::string line;
    bool passes;
  } cases[] = {
      {"0 expect label.text 3.000000", true},
      {"0 expect label.text 3", false},
      {"0 expect intan.value 3", true},
      {"0 expect intan.value 3.0", true},
  };
  for (const auto& c : cases) {
    testsupport::TestWorld w;
    w.enterJson(R"({"scene": "s", "objects": [{"id": "label", "ui": {"text": {"text": "3.000000"}}},
        {"id": "intan", "ui": {"slider": {"min": 0, "max": 10, "value": 3}}}]})");
    std::vector<ScriptEvent> events;
    ScriptError e{};
    ASSERT_TRUE(parseScript(c.line, events, e)) << e.message;
    ScriptedPlay runner(w.host, events);
    EXPECT_EQ(runner.run(1, 1.0f / 60), c.passes) << c.line << ": " << runner.failure();
  }
}

// Prefab objects carry their instance id before a dot, so an expectation must find "pause.panel"
// before reading "panel.shown" as a class and a field of "pause".
// A script presses physical keys: each does what the player's key map makes it do, as in the window.
TEST(Scripts, KeysGoThroughThePlayersKeyMap) {
  using host::Action;
  using host::Key;
  host::Settings mine;
  mine.keys.bindKey(Action::Jump, 0, "W");           // W jumps
  mine.keys.bindKey(Action::Fire, 1, "Space");       // Space now fires; jump keeps only W
  mine.keys.bindKey(Action::Left, 1, "Left Shift");  // a second key, two words in a script
  struct Case {
    const char* line;
    Key held;       ///< the game key held after the press
    bool withMine;  ///< under the player's map, else the defaults
    bool anything;  ///< whether any game key is held
  } cases[] = {
      {"press W", Key::Space, true, true},         {"press Space", Key::Q, true, true},
      {"press Left Shift", Key::A, true, true},    {"press A", Key::A, true, true},
      {"press Space", Key::Space, false, true},    {"press W", Key::Space, false, false},
      {"press Keypad 8", Key::Space, true, false},
  };
  for (const auto& c : cases) {
    testsupport::TestWorld w;
    w.enterJson(R"({"scene": "s", "objects": []})");
    std::vector<ScriptEvent> events;
    ScriptError e{};
    ASSERT_TRUE(parseScript(std::string("0 ") + c.line + "\n", events, e)) << c.line << ": " << e.message;
    ScriptedPlay runner(w.host, std::move(events));
    if (c.withMine) runner.useSettings(mine);
    ASSERT_TRUE(runner.run(2, 1.0f / 60));
    int held = 0;
    for (int k = 0; k < static_cast<int>(Key::Count); ++k) held += w.host.input().held(static_cast<Key>(k));
    EXPECT_EQ(held, c.anything ? 1 : 0) << c.line << (c.withMine ? " (mine)" : "");
    if (c.anything) {
      EXPECT_TRUE(w.host.input().held(c.held)) << c.line << (c.withMine ? " (mine)" : "");
    }
  }
}

TEST(Scripts, AnActionOfTwoKeysIsHeldUntilBothAreLetGo) {
  host::Settings mine;
  mine.keys.bindKey(host::Action::Left, 1, "Left Shift");
  testsupport::TestWorld w;
  w.enterJson(R"({"scene": "s", "objects": []})");
  std::vector<ScriptEvent> events;
  ScriptError e{};
  // Key names are read in any case, as settings.ini reads them.
  ASSERT_TRUE(parseScript("0 press a\n0.1 press left shift\n0.2 release A\n0.3 tap LEFT SHIFT\n", events, e))
      << e.message;
  ASSERT_EQ(events.size(), 4u);
  for (const ScriptEvent& ev : events) EXPECT_EQ(ev.args[0], ev.line % 2 ? "A" : "Left Shift") << ev.line;
  std::vector<ScriptEvent> pad;
  ASSERT_TRUE(parseScript("0 tap pad:START\n", pad, e)) << e.message;
  EXPECT_EQ(pad[0].args[0], "pad:start") << "a pad button too";
  ScriptedPlay runner(w.host, std::move(events));
  runner.useSettings(mine);
  ASSERT_TRUE(runner.run(15, 1.0f / 60));  // past 0.2 s: A let go, Left Shift still held
  EXPECT_TRUE(w.host.input().held(host::Key::A));
  ASSERT_TRUE(runner.run(6, 1.0f / 60));  // the tap of a held key lets go of it after its frame
  EXPECT_FALSE(w.host.input().held(host::Key::A));
}

TEST(Scripts, ObjectIdsWithDotsAreReadWhole) {
  struct Case {
    std::string line;
    bool passes;
    std::string failure;
  } cases[] = {
      {"0 expect pause.shown true", true, ""},
      {"0 expect pause.panel.shown false", true, ""},
      {"0 expect pause.panel.active false", true, ""},
      {"0 expect pause.panel.shown true", false, "line 1: expected pause.panel.shown true, got false"},
      {"0 expect nada.panel.shown true", false, "line 1: no object 'nada' in scene 'test'"},
  };
  for (const auto& c : cases) {
    testsupport::TestWorld w;
    auto& pause = w.object("pause");
    w.object("pause.panel", &pause).hide();
    w.enter();
    std::vector<ScriptEvent> events;
    ScriptError e{};
    ASSERT_TRUE(parseScript(c.line, events, e)) << e.message;
    ScriptedPlay runner(w.host, events);
    EXPECT_EQ(runner.run(1, 1.0f / 60), c.passes) << c.line;
    EXPECT_EQ(runner.failure(), c.failure) << c.line;
  }
}

// A window feeds real frame lengths; one slow frame must not carry the script past events that the
// game has not had frames to react to.
TEST(Scripts, ScriptTimeFollowsTheGamesCappedClock) {
  struct Case {
    float dt;
    double elapsed;
  } cases[] = {{0.05f, 0.15}, {0.5f, 0.3}, {-1.0f, 0.0}};
  for (const auto& c : cases) {
    testsupport::TestWorld w;
    w.enter();
    ScriptedPlay runner(w.host, {});
    ASSERT_TRUE(runner.run(3, c.dt));
    EXPECT_NEAR(runner.elapsed(), c.elapsed, 1e-6) << c.dt;
  }
}

TEST(Scripts, AwaitHoldsLaterLinesUntilItsConditionHoldsAndFailsAfterItsTimeout) {
  testsupport::TestWorld w;
  w.sceneTexts({{"next", R"({"scene": "next", "objects": [{"id": "n"}]})"}});
  w.enterJson(
      R"({"scene": "s", "objects": [{"id": "estado", "behaviours": [{"class": "Heredable"}]}, {"id": "b", "behaviours": [
      {"class": "Fecha", "fields": {"Nivel": "next", "t": 2}}]}]})");
  std::vector<ScriptEvent> events;
  ScriptError e{};
  // "next" loads after 2 s; the line at 0.5 s after the await runs 0.5 s after that moment.
  ASSERT_TRUE(parseScript("0.1 await scene next 5\n0.6 expect scene next\n0.6 tilt 0.5\n", events, e));
  ScriptedPlay runner(w.host, events);
  ASSERT_TRUE(runner.runScript(1.0f / 60)) << runner.failure();
  EXPECT_NEAR(runner.elapsed(), 2.55, 0.02);  // loaded at the end of the 2 s frame, plus 0.5 s and the closing frame
  EXPECT_FLOAT_EQ(w.host.input().accelerometer().x, 0.5f);

  std::vector<ScriptEvent> never;
  ASSERT_TRUE(parseScript("0 await scene elsewhere 1\n", never, e));
  ScriptedPlay waiting(w.host, never);
  EXPECT_FALSE(waiting.runScript(1.0f / 60));
  EXPECT_EQ(waiting.failure(), "line 1: expected scene elsewhere, got next after waiting 1 s");
}

}  // namespace
