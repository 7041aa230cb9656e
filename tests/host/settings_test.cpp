/*
 * Checks how settings pass between text, a Settings value, the file in the player's data folder
 * and the command line. Parsing takes each line on its own, so a bad one costs only its own
 * setting, and what is written has to parse back to an equal value. The file tests work in a
 * temporary folder and share one Log between loading and saving: loading reports a file it
 * refuses, and the save that follows must fail and leave that file alone. Comparisons are mostly
 * of whole Settings values, so a setting changed by accident fails a test as well.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

#include "host/services.h"
#include "host/system/settings.h"
#include "support/files.h"
#include "support/test_host.h"

namespace {

namespace fs = std::filesystem;
using host::Settings;

// Fields not named here stay at their defaults, which for these four are 100, 100, false and
// false. A case that changes one setting passes the defaults for the other three.
Settings make(int music, int effects, bool flashing, bool fullscreen) {
  Settings s;
  s.musicVolume = music;
  s.effectsVolume = effects;
  s.reduceFlashing = flashing;
  s.fullscreen = fullscreen;
  return s;
}

Settings speaking(const char* language) {
  Settings s;
  s.language = language;
  return s;
}

TEST(SettingsFile, DamagedLinesAndUnknownKeysLeaveTheirSettingsAtTheDefaults) {
  const Settings defaults;
  struct Case {
    const char* what;
    // This is a std::string, not a C string, because the garbage case starts with a zero byte; its
    // explicit length keeps the bytes after it, among them the readable music_volume line.
    std::string text;
    Settings want;
  } cases[] = {
      {"empty", "", defaults},
      {"every setting", "music_volume=40\neffects_volume=0\nreduce_flashing=true\nfullscreen=true\n",
       make(40, 0, true, true)},
      {"spaces, a comment and Windows line ends", "# mine\r\n  music_volume = 7 \r\nfullscreen=on\r\n",
       make(7, 100, false, true)},
      {"unknown keys are skipped", "colour=blue\nmusic_volume=55\nvolume=3\n", make(55, 100, false, false)},
      {"values out of range or not numbers",
       "music_volume=101\neffects_volume=-1\nreduce_flashing=maybe\nfullscreen=1\n", defaults},
      {"half numbers and trailing words", "music_volume=50.5\neffects_volume=20 loud\n", defaults},
      {"lines without a key or a value", "=5\nmusic_volume\nmusic_volume=\n", defaults},
      {"binary garbage", std::string("\x00\xff\x13=\x80\nmusic_volume=30\n\xfe", 24), make(30, 100, false, false)},
      {"the last of a repeated key wins", "music_volume=10\nmusic_volume=20\n", make(20, 100, false, false)},
      {"touch lines out of range or unreadable",
       "touch_size=huge\ntouch_opacity=5\ntouch_left_handed=maybe\ntouch_at_saltar=2000, 10\ntouch_at_izq=5\n"
       "touch_at_=1, 1\n",
       defaults},
      {"a shipped language", "language = pt-BR\n", speaking("pt-BR")},
      {"a language the game does not ship, a locale name, none", "language=fr\nlanguage=pt_BR\nlanguage=\n", defaults},
  };
  // A value is taken whole or not at all: 50.5 does not become 50, and 101 is not cut down to 100.
  // Both leave the default.
  for (const auto& c : cases) EXPECT_EQ(host::parseSettings(c.text), c.want) << c.what;
}

TEST(SettingsFile, KeyAndPadLinesBindAndAnUnknownNameKeepsTheDefaultWithAWarningNamingTheLine) {
  using host::Action;
  struct Case {
    const char* what;
    std::string text;
    // An unread line leaves Space for jump and Q for fire. A line counts as a whole, so \"W,
    // Wheel\" does not bind W either. A key belongs to one action at a time: when fire takes W
    // after jump had it, jump ends with an empty list.
    std::vector<std::string> jump, fire;
    std::string jumpPad;
    size_t warnings;
  } cases[] = {
      {"one key", "key_jump = W\n", {"W"}, {"Q"}, "a", 0},
      {"two keys, any case", "key_jump = w, up\n", {"W", "Up"}, {"Q"}, "a", 0},
      {"the comma key among two", "key_jump = ,, Space\n", {",", "Space"}, {"Q"}, "a", 0},
      {"no key at all", "key_jump =\n", {}, {"Q"}, "a", 0},
      {"swapped: each takes the other's key", "key_jump = Q\nkey_fire = Space\n", {"Q"}, {"Space"}, "a", 0},
      {"one key for two actions: the later line has it", "key_jump = W\nkey_fire = W\n", {}, {"W"}, "a", 0},
      {"an unknown key name", "# keys\nkey_jump = Spacebar\n", {"Space"}, {"Q"}, "a", 1},
      {"a known and an unknown one", "key_jump = W, Wheel\n", {"Space"}, {"Q"}, "a", 1},
      {"three keys", "key_jump = W, E, R\n", {"Space"}, {"Q"}, "a", 1},
      {"an unknown action", "key_fly = W\n", {"Space"}, {"Q"}, "a", 1},
      {"a pad button", "pad_jump = Y\n", {"Space"}, {"Q"}, "y", 0},
      {"a pad button taken from fire", "pad_jump = x\n", {"Space"}, {"Q"}, "x", 0},
      {"an unknown pad button", "pad_jump = trigger\n", {"Space"}, {"Q"}, "a", 1},
  };
  for (const auto& c : cases) {
    std::vector<std::string> warnings;
    Settings s = host::parseSettings(c.text, &warnings);
    EXPECT_EQ(s.keys[Action::Jump].keys, c.jump) << c.what;
    EXPECT_EQ(s.keys[Action::Fire].keys, c.fire) << c.what;
    EXPECT_EQ(s.keys[Action::Jump].pad, c.jumpPad) << c.what;
    ASSERT_EQ(warnings.size(), c.warnings) << c.what;
    if (c.warnings) {
      EXPECT_EQ(warnings[0].rfind("line " + std::to_string(std::count(c.text.begin(), c.text.end(), '\n')) + ":", 0),
                0u)
          << warnings[0];
    }
  }
}

TEST(SettingsFile, BindingsAndSteeringReadBackAsWritten) {
  using host::Action;
  Settings mine;
  mine.steering = host::Steering::Buttons;
  mine.keys.bindKey(Action::Jump, 0, "W");
  mine.keys.bindKey(Action::Jump, 1, ",");
  mine.keys.bindKey(Action::Fire, 0, "Left Shift");
  mine.keys.bindKey(Action::SteerLeft, 0, "A");  // walking left is left without a key
  mine.keys.bindPad(Action::Pause, "back");
  // Having no pad button must be written out too, or reading back would restore fire's default.
  mine.keys.bindPad(Action::Fire, "");
  mine.touch.size = host::TouchLayout::Large;
  mine.touch.opacity = 55;
  mine.touch.leftHanded = true;
  mine.touch.places["saltar"] = {640.5f, 200};
  // Zero and the canvas height are the ends of the range and still have to be read back; the place
  // above tests a fraction.
  mine.touch.places["girar_izq"] = {0, 720};
  std::vector<std::string> warnings;
  EXPECT_EQ(host::parseSettings(host::formatSettings(mine), &warnings), mine);
  EXPECT_TRUE(warnings.empty());
  // The comma is both the separator and a key's name, so the written line ends in a second comma
  // that must be read as the key.
  EXPECT_NE(host::formatSettings(mine).find("key_jump=W, ,\n"), std::string::npos) << host::formatSettings(mine);
}

TEST(SettingsFile, WrittenSettingsReadBackAndAMissingOrBrokenFileGivesTheDefaults) {
  testsupport::TempDir dir;
  host::Log log;
  EXPECT_EQ(host::loadSettings(dir.path(), log), Settings{});
  EXPECT_TRUE(log.lines().empty()) << "a first start is not worth a warning";

  Settings mine = make(35, 80, true, false);
  mine.language = "en";
  ASSERT_TRUE(host::saveSettings(dir.path(), mine, log));
  EXPECT_EQ(host::loadSettings(dir.path(), log), mine);
  // No temporary file may be left beside the settings after a successful save.
  EXPECT_FALSE(fs::exists(fs::path(dir.path()) / "settings.ini.tmp"));

  // A binding naming no key: one warning, naming the file and the line.
  std::ofstream(fs::path(dir.path()) / host::kSettingsFile) << "music_volume=35\nkey_jump = Spacebar\n";
  // Emptying the log lets the size check below count the lines of this load alone.
  log.clear();
  EXPECT_EQ(host::loadSettings(dir.path(), log).musicVolume, 35);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_NE(log.lines()[0].text.find("settings.ini: 1 line not read: line 2: 'key_jump = Spacebar'"), std::string::npos)
      << log.lines()[0].text;
  log.clear();

  // Something far too large to be settings: the defaults, with one warning.
  std::ofstream(fs::path(dir.path()) / host::kSettingsFile) << std::string(200 * 1024, 'x');
  EXPECT_EQ(host::loadSettings(dir.path(), log), Settings{});
  EXPECT_EQ(log.lines().size(), 1u);

  // A folder where the file should be: nothing to read, and the next save says it cannot write.
  fs::remove(fs::path(dir.path()) / host::kSettingsFile);
  fs::create_directory(fs::path(dir.path()) / host::kSettingsFile);
  EXPECT_EQ(host::loadSettings(dir.path(), log), Settings{});
  EXPECT_FALSE(host::saveSettings(dir.path(), mine, log));
}

TEST(SettingsFile, AChangeRewritesOnlyItsOwnLineKeepingThePlayersCommentsUnknownLinesAndOrder) {
  // The untidy parts are deliberate: trailing spaces, a key the game does not know, and two
  // music_volume lines, of which the later 60 is in force. Lines that no change touches have to
  // come back byte for byte.
  const std::string mine =
      "# my settings\n"
      "\n"
      "effects_volume = 80   \n"
      "mods=enabled\n"
      "music_volume=50\n"
      "# louder later\n"
      "music_volume = 60\n"
      "language=en\n";
  // The settings start from what the text itself says, so the only difference editSettings can
  // find is the one the change makes.
  auto with = [&](const std::function<void(Settings&)>& change) {
    Settings s = host::parseSettings(mine);
    change(s);
    return host::editSettings(mine, s);
  };
  struct Case {
    const char* what;
    std::function<void(Settings&)> change;
    std::string file;
  } cases[] = {
      {"nothing", [](Settings&) {}, mine},
      {"the last of two lines of a key, the one that counts", [](Settings& s) { s.musicVolume = 10; },
       "# my settings\n\neffects_volume = 80   \nmods=enabled\nmusic_volume=50\n# louder later\nmusic_volume=10\nlanguage=en\n"},
      {"a setting the file lacks, added at its end", [](Settings& s) { s.fullscreen = true; }, mine + "fullscreen=true\n"},
      {"one no longer written, taken out", [](Settings& s) { s.language.clear(); },
       "# my settings\n\neffects_volume = 80   \nmods=enabled\nmusic_volume=50\n# louder later\nmusic_volume = 60\n"},
      {"a binding", [](Settings& s) { s.keys.setKeys(host::Action::Jump, {"W"}); }, mine + "key_jump=W\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(with(c.change), c.file) << c.what;
    // Comparing text alone could approve an edit that reads back wrongly, for instance one that
    // changed the first music_volume line and left the second in force. So the expected text is
    // parsed and compared as well.
    Settings wanted = host::parseSettings(mine);
    c.change(wanted);
    EXPECT_EQ(host::parseSettings(c.file), wanted) << c.what << ": the edited file reads back as the settings";
  }
  // A kept binding that would take the changed one's key back: the settings' lines are written
  // again after the player's own.
  const std::string taken = "# mine\nkey_jump = W\nkey_fire = Q\n";
  Settings s = host::parseSettings(taken);
  s.keys.setKeys(host::Action::Jump, {"Space"});
  s.keys.setKeys(host::Action::Fire, {"W"});
  std::string edited = host::editSettings(taken, s);
  // Jump gives up W and fire takes it. The exact text is left open here; what counts is that it
  // parses to the same settings and that the player's comment stays at the top.
  EXPECT_EQ(host::parseSettings(edited), s);
  EXPECT_EQ(edited.rfind("# mine\n", 0), 0u) << edited;
}

TEST(SettingsFile, ARefusedFileIsNeverWrittenOverAndLoadingSaysSo) {
  struct Case {
    const char* what;
    // Both texts begin with a valid music_volume=35, so getting the defaults shows that the file
    // was refused as a whole. The first has 16 + 71680 = 71696 bytes, over the limit of 65536; the
    // second needs its length of 19 to keep the zero byte and the two after it.
    std::string text;
    const char* says;
  } cases[] = {
      {"too large", "music_volume=35\n" + std::string(70 * 1024, '#'), "is larger than 65536 bytes"},
      {"not text", std::string("music_volume=35\n\0\x01\x02", 19), "is not text"},
  };
  for (const Case& c : cases) {
    testsupport::TempDir dir;
    const fs::path path = fs::path(dir.path()) / host::kSettingsFile;
    std::ofstream(path, std::ios::binary) << c.text;
    host::Log log;
    EXPECT_EQ(host::loadSettings(dir.path(), log), Settings{}) << c.what;
    ASSERT_EQ(log.lines().size(), 1u) << c.what;
    EXPECT_NE(log.lines()[0].text.find(c.says), std::string::npos) << log.lines()[0].text;
    EXPECT_NE(log.lines()[0].text.find("settings will not be saved until it is fixed"), std::string::npos)
        << log.lines()[0].text;
    // The values to save differ from the defaults, so the refusal cannot be put down to having
    // nothing to write.
    EXPECT_FALSE(host::saveSettings(dir.path(), make(35, 80, true, false), log)) << c.what;
    EXPECT_EQ(testsupport::readFile(path), c.text) << c.what << ": the player's file is as it was";
  }
}

TEST(SettingsFile, ManyBadLinesAreOneWarningNamingTheFileTheCountAndTheFirstFewSafely) {
  testsupport::TempDir dir;
  // The control bytes have to appear in the warning spelled out as \\x1b and \\x07, not as raw
  // bytes that a terminal would act on.
  std::string text = "key_jump = \x1b]0;owned\x07\n";
  for (int i = 0; i < 2999; ++i) text += "key_fire = Nope" + std::to_string(i) + "\n";
  std::ofstream(fs::path(dir.path()) / host::kSettingsFile) << text;
  host::Log log;
  host::loadSettings(dir.path(), log);
  ASSERT_EQ(log.lines().size(), 1u);
  const std::string& line = log.lines()[0].text;
  EXPECT_EQ(line.rfind((fs::path(dir.path()) / host::kSettingsFile).string() + ": 3000 lines not read: line 1: "
                       "'key_jump = \\x1b]0;owned\\x07' names no action, key or pad button; ", 0), 0u) << line;
  EXPECT_NE(line.find("line 3: 'key_fire = Nope1'"), std::string::npos) << line;
  EXPECT_EQ(line.find("line 4:"), std::string::npos) << line;
  EXPECT_NE(line.find("; and 2997 more"), std::string::npos) << line;
}

TEST(SettingsFile, AFifoOrALinkAtItsNameIsNeitherWaitedOnNorFollowedNorReplaced) {
  for (bool fifo : {true, false}) {
    SCOPED_TRACE(fifo ? "a FIFO" : "a link");
    testsupport::TempDir dir;
    const fs::path path = fs::path(dir.path()) / host::kSettingsFile, outside = fs::path(dir.path()) / "elsewhere";
    std::ofstream(outside) << "music_volume=5\n";
    // Opening a FIFO for reading normally blocks until something opens it for writing, and nothing
    // here does, so a plain open would hang the test.
    if (fifo) ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
    else fs::create_symlink(outside, path);
    host::Log log;
    // The link's target says music_volume=5, so getting the defaults shows that the link was not
    // followed.
    EXPECT_EQ(host::loadSettings(dir.path(), log), Settings{});
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, host::LogLevel::Error);
    EXPECT_FALSE(host::saveSettings(dir.path(), make(35, 80, true, false), log));
    EXPECT_EQ(log.lines().size(), 1u) << "loading has said it";
    // symlink_status looks at the link itself, where status would report the file it points to;
    // this shows that the failed save did not put a regular file in its place.
    EXPECT_EQ(fs::symlink_status(path).type(), fifo ? fs::file_type::fifo : fs::file_type::symlink);
    EXPECT_EQ(testsupport::readFile(outside), "music_volume=5\n");
  }
}

TEST(SettingsFile, TheCommandLineSetsOnlyWhatItNamesAndRefusesBadValues) {
  struct Case {
    const char* name;
    const char* value;
    bool ok;
    Settings want;
  } cases[] = {
      {"music-volume", "40", true, make(40, 100, false, false)},
      {"effects-volume", "0", true, make(100, 0, false, false)},
      {"reduce-flashing", "on", true, make(100, 100, true, false)},
      {"reduce-flashing", "off", true, make(100, 100, false, false)},
      {"music-volume", "loud", false, Settings{}},
      {"effects-volume", "250", false, Settings{}},
      {"reduce-flashing", "2", false, Settings{}},
      {"fullscreen", "on", false, Settings{}},  // --fullscreen and --windowed say that
  };
  for (const auto& c : cases) {
    Settings s;
    std::string error;
    // An error text must be there exactly when the value is refused, and a refused value has to
    // leave the settings as they were.
    EXPECT_EQ(host::applySetting(s, c.name, c.value, error), c.ok) << c.name << " " << c.value;
    EXPECT_EQ(s, c.want) << c.name << " " << c.value;
    EXPECT_EQ(error.empty(), c.ok) << error;
  }
}

TEST(SettingsFile, MusicAndFlashesAreToldApartByName) {
  // The folder in front of a name does not decide: musica_cueva counts as music inside ch2, while
  // fuego_azul in the same folder does not.
  EXPECT_TRUE(host::isMusic("musica_menu"));
  EXPECT_TRUE(host::isMusic("ch2/musica_cueva"));
  EXPECT_FALSE(host::isMusic("salto"));
  EXPECT_FALSE(host::isMusic("ch2/fuego_azul"));
  EXPECT_TRUE(host::flashes("ch1/fx_death"));
  EXPECT_FALSE(host::flashes("ch1/fx_jump"));
}

}  // namespace
