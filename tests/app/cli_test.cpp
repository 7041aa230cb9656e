/*
 * Runs the command line inside the test process, through runCli with string streams, and checks
 * the exit code and the text it prints. The codes keep failures apart: 0 for a good run, 1 for a
 * failed expectation, 2 for bad arguments or content. Most tests are tables of argument lists with
 * the exact message each must give. Files they need go to a temporary folder, which has to exist
 * before the table that names its paths. Since the program shares the test's environment, the
 * language test can set the locale variables for it, and must put them back afterwards.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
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

// The stream is a temporary that closes at the end of its statement, so the file is complete when
// the path is returned. A second call with the same name in the same folder replaces the first
// script.
std::string writeScript(const testsupport::TempDir& dir, const std::string& text, const std::string& name = "script.txt") {
  std::string path = dir.path() + "/" + name;
  std::ofstream(path) << text;
  return path;
}

}  // namespace

// The numbers sit at the edges: 2147483648 is one above the largest count accepted, and 1e39 is a
// valid double but too large for a float, whose limit is about 3.4e38. "1e20" and "2.5" show that
// a frame count takes neither exponent nor fraction.
TEST(CommandLine, BadArgumentsUnknownScenesAndUnreadableScriptLinesExitTwoWithOneLine) {
  testsupport::TempDir dir;
  // The scripts are written while this table is built, before the first case runs. That is why the
  // tilt script has its own name: under the default one, the later "jump" script would replace it.
  struct Case {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {{"--headless", "--scene", "sample", "--frames", "ten"},
       "llavero: --frames needs a whole number from 0 to 2147483647, got 'ten'\n"},
      {{"--headless", "--scene", "sample", "--frames", "1e20"},
       "llavero: --frames needs a whole number from 0 to 2147483647, got '1e20'\n"},
      {{"--headless", "--scene", "sample", "--frames", "2147483648"},
       "llavero: --frames needs a whole number from 0 to 2147483647, got '2147483648'\n"},
      {{"--headless", "--scene", "sample", "--frames", "-1"},
       "llavero: --frames needs a whole number from 0 to 2147483647, got '-1'\n"},
      {{"--headless", "--scene", "sample", "--frames", "2.5"},
       "llavero: --frames needs a whole number from 0 to 2147483647, got '2.5'\n"},
      {{"--scene", "sample", "--screenshot", "x.png", "--screenshot-after", "nan"},
       "llavero: --screenshot-after needs a number, got 'nan'\n"},
      {{"--headless", "--scene", "sample", "--frames", "1", "--dt", "1e39"},
       "llavero: --dt needs a number, got '1e39'\n"},
      {{"--headless", "--scene", "", "--frames", "1"}, "llavero: --scene needs a value\n"},
      {{"--headless", "--scene", "sample", "--script", dir.path()},
       "llavero: cannot read script '" + dir.path() + "'\n"},
      {{"--headless", "--scene", "sample", "--script", dir.path() + "/none.txt"},
       "llavero: cannot read script '" + dir.path() + "/none.txt'\n"},
      {{"--headless", "--scene", "sample", "--script", writeScript(dir, "0.5 tilt 1e39\n", "tilt.txt")},
       "llavero: " + dir.path() + "/tilt.txt:1: expected a finite number, got '1e39'\n"},
      {{"--headless", "--scene", "sample", "--frames", "10", "--dt", "1"},
       "llavero: --dt must be above 0 and at most 0.1 seconds\n"},
      {{"--headless", "--scene", "../sample", "--frames", "1"},
       "llavero: unknown scene '../sample'; `llavero scenes` lists them\n"},
      {{"--headless", "--scene", "sample", "--bogus"}, "llavero: unknown argument '--bogus'\n"},
      // Only the volumes and reduced flashing are settings the command line sets.
      {{"--headless", "--scene", "sample", "--steering", "buttons"}, "llavero: unknown argument '--steering'\n"},
      {{"--headless", "--scene", "sample", "--frames", "1", "--language", "pt_BR"},
       "llavero: --language needs one of es, en, pt-BR, got 'pt_BR'\n"},
      {{"--headless", "--scene", "sample"}, "llavero: --headless needs --frames N or --script FILE\n"},
      {{"--headless", "--scene", "sample", "--script", writeScript(dir, "1.0 jump\n")},
       "llavero: " + dir.path() +
           "/script.txt:1: unknown event 'jump' (press, release, tap, click, hold, tilt, ad, touch, slider, expect, "
           "await)\n"},
      {{"save", "list"}, "llavero: usage: llavero save show FILE\n"},
      {{"classes", "--watch"}, "llavero: --watch follows the content in a run or a check, not in classes\n"},
  };
  for (auto& c : cases) {
    Result r = run(c.args);
    EXPECT_EQ(r.code, 2) << c.args.back();
    // The whole error text is compared, so an extra line, such as a second complaint about the
    // same argument, fails the case.
    EXPECT_EQ(r.err, c.message);
  }
}

TEST(CommandLine, ScriptedRunPassesExpectationsAndAFailedOneExitsOneNamingTheField) {
  testsupport::TempDir dir;
  std::string ok = writeScript(dir, "0.5 expect scene sample\n1.0 expect crate.y 3\n1.0 expect vidas 5\n");
  Result pass = run({"--headless", "--scene", "sample", "--script", ok, "--data-dir", dir.path(), "--dump-state"});
  EXPECT_EQ(pass.code, 0) << pass.err;
  EXPECT_NE(pass.out.find("\"Gnivel\": \"RLogonim1\""), std::string::npos) << pass.out;

  // This replaces the passing script, which has already been read. The scene has 5 lives, as the
  // first script confirmed, so expecting 4 must fail.
  std::string bad = writeScript(dir, "0.5 expect vidas 4\n");
  Result fail = run({"--headless", "--scene", "sample", "--script", bad, "--data-dir", dir.path()});
  EXPECT_EQ(fail.code, 1);
  EXPECT_EQ(fail.err, "expectation failed: line 1: expected vidas 4, got 5\n");
}

// Content errors exit 2 like bad arguments: 1 is kept for a failed expectation.
TEST(CommandLine, MissingEmptyAndBrokenContentExitTwoNamingTheProblem) {
  testsupport::TempDir dir;
  std::filesystem::create_directories(dir.path() + "/empty");
  std::filesystem::create_directories(dir.path() + "/broken/scenes");
  // Columns count from 1 and point inside the quotes: the quote before colour is character 40, so
  // the error names column 41.
  std::ofstream(dir.path() + "/broken/scenes/b.json") << R"({"scene": "b", "objects": [{"id": "x", "colour": 1}]})";
  std::filesystem::create_directories(dir.path() + "/unset/scenes");
  // The scene gives can but not canpausa. A field that was left out has no place in the text, so
  // the error points at the behaviour's class name instead: the p of pausa is character 66.
  std::ofstream(dir.path() + "/unset/scenes/u.json")
      << R"({"scene": "u", "objects": [{"id": "p", "behaviours": [{"class": "pausa", "fields": {"can": "#p"}}]}]})";
  struct Case {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {{"check", "--assets", dir.path() + "/none"}, "no content folder '" + dir.path() + "/none'\n"},
      {{"check", "--assets", dir.path() + "/empty"}, "scenes/: the content folder '" + dir.path() + "/empty' holds no scene\n"},
      {{"--headless", "--frames", "1", "--assets", dir.path() + "/empty"},
       "scenes/: the content folder '" + dir.path() + "/empty' holds no scene\n"},
      {{"check", "--assets", dir.path() + "/broken"}, "scenes/b.json:1:41: object 'x': unknown key 'colour'\n"},
      {{"check", "--assets", dir.path() + "/unset"},
       "scenes/u.json:1:66: object 'p': behaviour pausa: field 'canpausa': required, but left unset\n"},
      {{"--headless", "--scene", "b", "--frames", "1", "--assets", dir.path() + "/broken", "--data-dir", dir.path()},
       "error: cannot load scene 'b': scenes/b.json:1:41: object 'x': unknown key 'colour'\n"},
  };
  for (auto& c : cases) {
    Result r = run(c.args);
    EXPECT_EQ(r.code, 2) << c.args[0] << " " << c.args.back();
    // The first line; a small folder also lacks the scenes the game code loads.
    EXPECT_EQ(r.err.substr(0, r.err.find('\n') + 1), c.message);
  }
}

// Info lines (the ad results, the per-frame indicator values) are for --verbose, in both modes.
TEST(CommandLine, VerboseShowsInfoLines) {
  testsupport::TempDir dir;
  Result quiet = run({"--headless", "--scene", "WN1", "--frames", "2", "--data-dir", dir.path()});
  Result verbose = run({"--headless", "--scene", "WN1", "--frames", "2", "--data-dir", dir.path(), "--verbose"});
  // Searching for the bare prefix makes any info line fail the quiet run, whatever it says.
  EXPECT_EQ(quiet.err.find("info: "), std::string::npos) << quiet.err;
  EXPECT_NE(verbose.err.find("info: 0\n"), std::string::npos) << verbose.err;
}

TEST(CommandLine, ListsScenesAndClasses) {
  Result scenes = run({"scenes"});
  EXPECT_EQ(scenes.code, 0);
  EXPECT_NE(scenes.out.find("sample\n"), std::string::npos);
  Result classes = run({"classes"});
  EXPECT_EQ(classes.code, 0);
  EXPECT_NE(classes.out.find("Heredable\n"), std::string::npos);
  // The listing must carry the type, the starting value and the help text of a field, not just its
  // name. On failure only the first 2000 characters are printed.
  EXPECT_NE(classes.out.find("  field vidas : int = 5 -- spare lives\n"), std::string::npos) << classes.out.substr(0, 2000);
}

namespace {

/// Sets the locale variables for one case and puts back what was there.
class LocaleEnvironment {
 public:
  // All four variables are saved and cleared before the case's own are set, so the locale of the
  // machine running the tests cannot decide a result. A variable that was not set is not saved,
  // which the destructor relies on.
  explicit LocaleEnvironment(const std::map<std::string, std::string>& values) {
    for (const char* name : kNames) {
      if (const char* v = std::getenv(name)) saved_[name] = v;
      unsetenv(name);
    }
    for (auto& [name, value] : values) setenv(name.c_str(), value.c_str(), 1);
  }
  // Clearing comes first, so a variable that the case set but that did not exist before is gone
  // again; restoring the saved ones alone would leave it behind.
  ~LocaleEnvironment() {
    for (const char* name : kNames) unsetenv(name);
    for (auto& [name, value] : saved_) setenv(name.c_str(), value.c_str(), 1);
  }

 private:
  // Only these names are saved and restored. A case that sets any other variable would leave it
  // set for the tests that follow.
  static constexpr const char* kNames[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
  std::map<std::string, std::string> saved_;
};

}  // namespace

// The rows go up the order of precedence: LANGUAGE wins over LANG, the settings file over both,
// and the flag over the file. A locale or setting that names no language of the game, such as
// de_DE or klingon, ends in Spanish, "Jugar".
TEST(CommandLine, HeadlessRunsShowTheFlagsLanguageThenTheSettingsThenTheLocales) {
  struct Case {
    std::map<std::string, std::string> env;
    const char* settings;
    std::vector<std::string> flag;
    const char* play;
  } cases[] = {
      {{{"LANG", "C.UTF-8"}}, nullptr, {}, "Jugar"},
      {{{"LANG", "pt_BR.UTF-8"}}, nullptr, {}, "Jogar"},
      {{{"LANGUAGE", "en_GB:pt_BR"}, {"LANG", "pt_BR.UTF-8"}}, nullptr, {}, "Play"},
      {{{"LANG", "pt_BR.UTF-8"}}, "music_volume=40\nlanguage=en\n", {}, "Play"},
      {{{"LANG", "pt_BR.UTF-8"}}, "language=en\n", {"--language", "es"}, "Jugar"},
      {{{"LANG", "de_DE.UTF-8"}}, "language=klingon\n", {}, "Jugar"},
  };
  for (const auto& c : cases) {
    // Each row gets a new folder, so a settings file written for one cannot choose the language of
    // the next. The environment object also lives for one pass of the loop and restores the
    // variables before the next row sets its own.
    testsupport::TempDir dir;
    if (c.settings) std::ofstream(dir.path() + "/settings.ini") << c.settings;
    LocaleEnvironment env(c.env);
    std::vector<std::string> args = {"--headless", "--scene",    "inicio",   "--frames",
                                     "1",          "--data-dir", dir.path(), "--dump-objects"};
    args.insert(args.end(), c.flag.begin(), c.flag.end());
    Result r = run(args);
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find(std::string("\"text\": \"") + c.play + "\""), std::string::npos)
        << testing::PrintToString(c.env) << " " << (c.settings ? c.settings : "") << ": " << c.play;
    // The condition is true only if the file exists though this row did not write it, meaning that
    // the run did.
    EXPECT_FALSE(std::filesystem::exists(dir.path() + "/settings.ini") && !c.settings)
        << "a headless run writes no settings";
  }
}
