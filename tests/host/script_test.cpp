/*
 * Checks headless scripts at both ends: text that cannot be read must be refused with an exact
 * line and message, and readable text must play out against a small scene. Parsing fills a list of
 * events, which a Runner then applies to the host, and an expectation that does not hold ends the
 * run with false and a reason in failure().
 */
#include <gtest/gtest.h>

#include "host/headless/script.h"
#include "support/test_host.h"

using host::headless::parseScript;
using host::headless::Runner;
using host::headless::ScriptError;
using host::headless::ScriptEvent;

TEST(Scripts, UnreadableLinesAreRefusedNamingTheirLine) {
  struct Case {
    std::string text;
    int line;
    std::string message;
  } cases[] = {
      {"soon press D", 1, "expected a time in seconds first, got 'soon'"},
      {"1 press D\n0.5 release D", 2, "times must not go back (0.5 after 1)"},
      {"# comment\n\n1 press W", 3, "unknown key 'W' (A, D, Space, Q, Escape, Left, Right, Up, Down)"},
      {"1 tilt left", 1, "expected a number, got 'left'"},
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
  // The slider takes whole numbers only, so 79.6 is read back as 80.
  ASSERT_TRUE(parseScript("0.1 slider intan 79.6\n0.2 expect intan.value 80\n0.2 expect box.shown false\n"
                          "0.3 press D\n0.4 expect scene s\n",
                          events, e));
  Runner runner(w.host, events);
  EXPECT_TRUE(runner.runScript(1.0f / 60)) << runner.failure();
  // The script presses D at 0.3 and has no release, so the key is still down after the run.
  EXPECT_TRUE(w.host.input().held(host::Key::D));

  // Runs on the same world, so it relies on the 80 that the first script left in the slider.
  std::vector<ScriptEvent> wrong;
  ASSERT_TRUE(parseScript("0 expect intan.value 81\n", wrong, e));
  Runner failing(w.host, wrong);
  EXPECT_FALSE(failing.runScript(1.0f / 60));
  EXPECT_EQ(failing.failure(), "line 1: expected intan.value 81, got 80");
}
