#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/cli.h"
#include "support/test_host.h"

namespace {

struct Result {
  int code;
  std::string out, err;
};

Result run(std::vector<std::string> args) {
  std::ostringstream out, err;
  int code = runCli(args, out, err);
  return {code, out.str(), err.str()};
}

std::string writeScript(const testsupport::TempDir& dir, const std::string& text) {
  std::string path = dir.path() + "/script.txt";
  std::ofstream(path) << text;
  return path;
}

}  // namespace

TEST(CommandLine, BadArgumentsUnknownScenesAndUnreadableScriptLinesExitTwoWithOneLine) {
  testsupport::TempDir dir;
  struct Case {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {{"--headless", "--scene", "sample", "--frames", "ten"}, "llavero: --frames needs a number, got 'ten'\n"},
      {{"--headless", "--scene", "sample", "--frames", "10", "--dt", "1"}, "llavero: --dt must be above 0 and at most 0.1 seconds\n"},
      {{"--headless", "--scene", "../sample", "--frames", "1"}, "llavero: unknown scene '../sample'; `llavero scenes` lists them\n"},
      {{"--headless", "--scene", "sample", "--bogus"}, "llavero: unknown argument '--bogus'\n"},
      {{"--headless", "--scene", "sample"}, "llavero: --headless needs --frames N or --script FILE\n"},
      {{"--headless", "--scene", "sample", "--script", writeScript(dir, "1.0 jump\n")},
       "llavero: " + dir.path() + "/script.txt:1: unknown event 'jump' (press, release, tap, click, hold, tilt, ad, touch, slider, expect, await)\n"},
      {{"save", "list"}, "llavero: usage: llavero save show FILE\n"},
  };
  for (auto& c : cases) {
    Result r = run(c.args);
    EXPECT_EQ(r.code, 2) << c.args.back();
    EXPECT_EQ(r.err, c.message);
  }
}

TEST(CommandLine, ScriptedRunPassesExpectationsAndAFailedOneExitsOneNamingTheField) {
  testsupport::TempDir dir;
  std::string ok = writeScript(dir, "0.5 expect scene sample\n1.0 expect crate.y 3\n1.0 expect vidas 5\n");
  Result pass = run({"--headless", "--scene", "sample", "--script", ok, "--data-dir", dir.path(), "--dump-state"});
  EXPECT_EQ(pass.code, 0) << pass.err;
  EXPECT_NE(pass.out.find("\"Gnivel\": \"RLogonim1\""), std::string::npos) << pass.out;

  std::string bad = writeScript(dir, "0.5 expect vidas 4\n");
  Result fail = run({"--headless", "--scene", "sample", "--script", bad, "--data-dir", dir.path()});
  EXPECT_EQ(fail.code, 1);
  EXPECT_EQ(fail.err, "expectation failed: line 1: expected vidas 4, got 5\n");
}

TEST(CommandLine, ListsScenesAndClasses) {
  Result scenes = run({"scenes"});
  EXPECT_EQ(scenes.code, 0);
  EXPECT_NE(scenes.out.find("sample\n"), std::string::npos);
  Result classes = run({"classes"});
  EXPECT_EQ(classes.code, 0);
  EXPECT_NE(classes.out.find("Heredable\n"), std::string::npos);
  EXPECT_NE(classes.out.find("  field vidas : int = 5\n"), std::string::npos) << classes.out.substr(0, 2000);
}
