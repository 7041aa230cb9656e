#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "host/settings.h"
#include "host/services.h"
#include "support/test_host.h"

namespace {

namespace fs = std::filesystem;
using host::Settings;

Settings make(int music, int effects, bool flashing, bool fullscreen) { return {music, effects, flashing, fullscreen}; }

TEST(SettingsFile, DamagedLinesAndUnknownKeysLeaveTheirSettingsAtTheDefaults) {
  const Settings defaults;
  struct Case {
    const char* what;
    std::string text;
    Settings want;
  } cases[] = {
      {"empty", "", defaults},
      {"every setting",
       "music_volume=40\neffects_volume=0\nreduce_flashing=true\nfullscreen=true\n", make(40, 0, true, true)},
      {"spaces, a comment and Windows line ends", "# mine\r\n  music_volume = 7 \r\nfullscreen=on\r\n",
       make(7, 100, false, true)},
      {"unknown keys are skipped", "colour=blue\nmusic_volume=55\nvolume=3\n", make(55, 100, false, false)},
      {"values out of range or not numbers",
       "music_volume=101\neffects_volume=-1\nreduce_flashing=maybe\nfullscreen=1\n", defaults},
      {"half numbers and trailing words", "music_volume=50.5\neffects_volume=20 loud\n", defaults},
      {"lines without a key or a value", "=5\nmusic_volume\nmusic_volume=\n", defaults},
      {"binary garbage", std::string("\x00\xff\x13=\x80\nmusic_volume=30\n\xfe", 24), make(30, 100, false, false)},
      {"the last of a repeated key wins", "music_volume=10\nmusic_volume=20\n", make(20, 100, false, false)},
  };
  for (const auto& c : cases) EXPECT_EQ(host::parseSettings(c.text), c.want) << c.what;
}

TEST(SettingsFile, WrittenSettingsReadBackAndAMissingOrBrokenFileGivesTheDefaults) {
  testsupport::TempDir dir;
  host::Log log;
  EXPECT_EQ(host::loadSettings(dir.path(), log), Settings{});
  EXPECT_TRUE(log.lines().empty()) << "a first start is not worth a warning";

  Settings mine = make(35, 80, true, false);
  ASSERT_TRUE(host::saveSettings(dir.path(), mine, log));
  EXPECT_EQ(host::loadSettings(dir.path(), log), mine);
  EXPECT_FALSE(fs::exists(fs::path(dir.path()) / "settings.ini.tmp"));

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
    EXPECT_EQ(host::applySetting(s, c.name, c.value, error), c.ok) << c.name << " " << c.value;
    EXPECT_EQ(s, c.want) << c.name << " " << c.value;
    EXPECT_EQ(error.empty(), c.ok) << error;
  }
}

TEST(SettingsFile, MusicAndFlashesAreToldApartByName) {
  EXPECT_TRUE(host::isMusic("musica_menu"));
  EXPECT_TRUE(host::isMusic("ch2/musica_cueva"));
  EXPECT_FALSE(host::isMusic("salto"));
  EXPECT_FALSE(host::isMusic("ch2/fuego_azul"));
  EXPECT_TRUE(host::flashes("ch1/fx_death"));
  EXPECT_FALSE(host::flashes("ch1/fx_jump"));
}

}  // namespace
