/*
 * Checks that a failure found by random input can be reproduced. The test builds a small content
 * folder with a scene that fails on a click, runs the monkey on it, and reads the report and the
 * script it wrote. It then feeds that script back through the same function and compares the two
 * reports.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/game_classes.h"
#include "app/monkey.h"
#include "support/test_host.h"

namespace {

std::string readAll(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

// A pause button whose panel was never set: the first random click logs an error. The monkey must
// stop there, name it, and write a script that brings the same failure back.
TEST(Monkey, AFailureIsNamedAndItsScriptReplaysIt) {
  testsupport::TempDir dir;
  std::filesystem::create_directories(dir.path() + "/content/scenes");
  std::ofstream(dir.path() + "/content/scenes/m.json") << R"({"scene": "m", "objects": [
      {"id": "estado", "behaviours": [{"class": "Heredable"}]},
      {"id": "boton", "ui": {"rect": [0, 0, 100, 100],
        "button": {"onClick": [{"target": "#boton", "class": "pausa", "op": "pausaR"}]}},
       "behaviours": [{"class": "pausa"}]}]})";
  host::Registry registry;
  registerGameClasses(registry);
  std::vector<std::string> problems;
  host::Assets assets = host::Assets::open(dir.path() + "/content", problems);
  ASSERT_TRUE(problems.empty());

  MonkeyRun run{"m", 3000, 7, 1.0f / 60.0f, dir.path(), dir.path(), ""};
  std::ostringstream out, err;
  EXPECT_FALSE(monkeyRun(registry, assets, run, out, err));
  // The script's name is made of the scene and the seed, here m and 7.
  std::string script = dir.path() + "/monkey-m-7.txt";
  EXPECT_NE(err.str().find("monkey: m seed 7: failed after frame "), std::string::npos) << err.str();
  EXPECT_NE(err.str().find(": error line: pausa on 'boton': "), std::string::npos) << err.str();
  EXPECT_NE(err.str().find("replay: llavero monkey --scene m --script " + script), std::string::npos) << err.str();
  EXPECT_NE(readAll(script).find(" click boton\n"), std::string::npos);

  // The first line holds the frame and the error. The replay must print exactly that line, so the
  // failure has to return at the same frame, and without a second "replay:" hint.
  std::string first = err.str().substr(0, err.str().find('\n'));
  // With a script set, the same run takes its input from there instead of making it up.
  run.replay = script;
  std::ostringstream again, againErr;
  EXPECT_FALSE(monkeyRun(registry, assets, run, again, againErr));
  EXPECT_EQ(againErr.str(), first + "\n");
}
