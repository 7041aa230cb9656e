#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/headless/script.h"
#include "support/test_host.h"

namespace {

// Prefab objects carry their instance id before a dot, so an expectation must find "pause.panel"
// before reading "panel.shown" as a class and a field of "pause".
TEST(ScriptExpect, ObjectIdsWithDotsAreReadWhole) {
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
    std::vector<host::headless::ScriptEvent> events;
    host::headless::ScriptError error{};
    ASSERT_TRUE(host::headless::parseScript(c.line, events, error)) << error.message;
    host::headless::Runner runner(w.host, events);
    EXPECT_EQ(runner.run(1, 1.0f / 60.0f), c.passes) << c.line;
    EXPECT_EQ(runner.failure(), c.failure) << c.line;
  }
}

}  // namespace
