// A session recorded with --record replays with --script to the same game state and save file.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "app/cli.h"
#include "state/nrbf.h"
#include "support/files.h"
#include "support/test_host.h"

namespace {

namespace fs = std::filesystem;

using testsupport::readFile;

struct Session {
  const char* script;  ///< a committed script that plays the session
  const char* scene;
  std::vector<const char*> recorded;  ///< lines the recording must hold (without their times)
};

// GoogleTest finds this function by its name and uses it to print the parameter; without it a
// failure would show the raw bytes of the struct.
void PrintTo(const Session& s, std::ostream* os) { *os << s.script; }

class RecordAndReplay : public testing::TestWithParam<Session> {};

// Plays a script while recording it, then plays the recording and compares the two runs by their
// dumped state and by the bytes of their save files.
TEST_P(RecordAndReplay, EndsInTheSameStateAndTheSameSaveFile) {
  const Session& s = GetParam();
  testsupport::TempDir dir;
  const fs::path root = dir.path();
  // Each run has its own data folder. With a shared one the replay would start from the save the
  // first run left, not from the same beginning.
  fs::create_directories(root / "played");
  fs::create_directories(root / "replayed");
  const std::string recording = (root / "session.txt").string();
  const std::string played = (fs::path(LLAVERO_TEST_DATA) / "app" / s.script).string();

  std::ostringstream out1, err1, out2, err2;
  ASSERT_EQ(runCli({"--headless", "--scene", s.scene, "--script", played, "--record", recording, "--data-dir",
                    (root / "played").string(), "--dump-state"},
                   out1, err1),
            0)
      << err1.str();
  std::string text = readFile(recording);
  // Only input comes back, besides the closing expectation.
  std::istringstream lines(text);
  // The played script may hold many expectations and awaits. The recording must have no await and
  // exactly one expect, however many there were.
  int expects = 0;
  for (std::string l; std::getline(lines, l);) {
    EXPECT_EQ(l.find(" await "), std::string::npos) << l;
    if (l.find(" expect ") != std::string::npos) ++expects;
  }
  EXPECT_EQ(expects, 1);
  // The space before and the newline after tie the match to a whole event: "press D" is not found
  // in a line that presses a key whose name merely begins with D.
  for (const char* line : s.recorded) EXPECT_NE(text.find(std::string(" ") + line + "\n"), std::string::npos) << line;

  ASSERT_EQ(runCli({"--headless", "--scene", s.scene, "--script", recording, "--data-dir", (root / "replayed").string(),
                    "--dump-state"},
                   out2, err2),
            0)
      << err2.str() << "\n" << text;
  EXPECT_EQ(out2.str(), out1.str());
  std::string save = readFile(root / "played" / "datos.dat");
  // Two empty texts would be equal, so the comparison below proves something only once the first
  // save is known to hold data.
  EXPECT_FALSE(save.empty());
  EXPECT_EQ(readFile(root / "replayed" / "datos.dat"), save);
}

INSTANTIATE_TEST_SUITE_P(
    Sessions, RecordAndReplay,
    testing::Values(Session{"session_menus_and_walk.txt",
                            "inicio",
                            {"click opciones", "slider intan 62", "click volver", "press D", "release D", "press Space",
                             "release Space", "tilt 0.5 -0.25 0", "hold pause.boton", "release pause.boton"}},
                    Session{"session_continue_video.txt", "continue", {"click video", "ad finished"}},
                    // The keys the menus took come back as the clicks they made; Escape comes back as
                    // itself alone, since replaying it presses the pause button again.
                    Session{"session_menu_keys.txt",
                            "inicio",
                            {"click jugar", "press Escape", "click pause.seguir", "click pause.menu"}}));

// Under the player's bindings a recording names the keys they pressed, so replaying it with the same
// settings presses the same actions.
TEST(Recording, NamesTheKeysThePlayersBindingsGiveTheActions) {
  testsupport::TempDir dir;
  const fs::path root = dir.path();
  // Each run reads the settings of its own data folder, so the bindings have to be written to
  // both; otherwise the replay would read W and L under other bindings.
  for (const char* run : {"played", "replayed"}) {
    fs::create_directories(root / run);
    std::ofstream(root / run / "settings.ini") << "key_jump = W\nkey_right = L, Right Shift\n";
  }
  const fs::path script = root / "jump.txt", recording = root / "session.txt";
  // Right is bound to L and Right Shift, and the script uses the second. The recording is still
  // expected to say L, the first key of the action, which replays as the same action.
  std::ofstream(script) << "0.5 press Right Shift\n1.0 press W\n1.3 release W\n1.6 release Right Shift\n2.0 expect scene WN1\n";
  std::ostringstream out1, err1, out2, err2;
  ASSERT_EQ(runCli({"--headless", "--scene", "WN1", "--script", script.string(), "--record", recording.string(),
                    "--data-dir", (root / "played").string(), "--dump-objects"},
                   out1, err1),
            0)
      << err1.str();
  std::string text = readFile(recording);
  for (const char* line : {" press W\n", " release W\n", " press L\n", " release L\n"})
    EXPECT_NE(text.find(line), std::string::npos) << line << " in\n" << text;
  // Jump is on W here, so a Space in the recording would mean that it wrote a fixed key instead of
  // the player's.
  EXPECT_EQ(text.find(" Space\n"), std::string::npos) << text;
  ASSERT_EQ(runCli({"--headless", "--scene", "WN1", "--script", recording.string(), "--data-dir",
                    (root / "replayed").string(), "--dump-objects"},
                   out2, err2),
            0)
      << err2.str() << "\n" << text;
  EXPECT_EQ(out2.str(), out1.str());
}

// Gives the names directly inside the folder; a subfolder counts as one name and is not entered.
// The set sorts them, since the order of a directory_iterator is unspecified.
std::set<std::string> filesIn(const fs::path& dir) {
  std::set<std::string> names;
  for (auto& e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
  return names;
}

// A recording never lands on a file the run reads or writes, and a run that does not end well leaves
// every file as it was.
TEST(Recording, OntoTheSaveTheSettingsOrTheScriptIsRefusedAndARunThatFailsLeavesEveryFile) {
  struct Case {
    const char* what;
    std::vector<std::string> args;  ///< FILE is the recording, DIR the data folder, SCRIPT a script
    int code;
    const char* says;
  };
  // Exit code 2 marks a run that was refused, 1 a run that played and failed.
  // "DIR/../data/./datos.dat" leads to the same file as "DIR/datos.dat", so comparing the two
  // paths as text would miss it.
  const std::vector<Case> cases = {
      {"the save", {"--headless", "--frames", "5", "--data-dir", "DIR", "--record", "DIR/datos.dat"}, 2, "save file"},
      {"the save by another spelling",
       {"--headless", "--frames", "5", "--data-dir", "DIR", "--record", "DIR/../data/./datos.dat"},
       2,
       "save file"},
      {"the settings",
       {"--headless", "--frames", "5", "--data-dir", "DIR", "--record", "DIR/settings.ini"},
       2,
       "settings file"},
      {"the script being replayed",
       {"--headless", "--script", "SCRIPT", "--data-dir", "DIR", "--record", "SCRIPT"},
       2,
       "script being replayed"},
      {"a FIFO", {"--headless", "--frames", "5", "--data-dir", "DIR", "--record", "FIFO"}, 2, "not a regular file"},
      {"a run refused after the recording began",
       {"--headless", "--data-dir", "DIR", "--record", "FILE"},
       2,
       "needs --frames"},
      {"a run that fails its expectation",
       {"--headless", "--script", "FAILING", "--data-dir", "DIR", "--record", "FILE"},
       1,
       "expectation failed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testsupport::TempDir dir;
    const fs::path root = dir.path(), data = root / "data";
    fs::create_directories(data);
    // The contents of every file before the run, by path: they are written from here and compared
    // with it afterwards. The save is a properly encoded one, so its contents give the run no
    // reason of their own to fail.
    const std::map<std::string, std::string> before = {{(data / "datos.dat").string(), state::encode(DatosAGuardar{})},
                                                       {(data / "settings.ini").string(), "music_volume=40\n"},
                                                       {(root / "script.txt").string(), "0.5 expect scene inicio\n"},
                                                       {(root / "failing.txt").string(), "0.1 expect scene nowhere\n"},
                                                       {(root / "old.txt").string(), "an earlier recording"}};
    for (auto& [path, bytes] : before) std::ofstream(path, std::ios::binary) << bytes;
    // Opening a FIFO for writing normally blocks until something reads it, and nothing does here,
    // so the run has to refuse it by its kind instead of trying it.
    ASSERT_EQ(::mkfifo((root / "fifo").c_str(), 0644), 0);
    std::vector<std::string> args;
    for (std::string a : c.args) {
      // DIR is replaced as a prefix and the rest of the argument is kept, so "DIR/datos.dat"
      // becomes the data folder followed by "/datos.dat". The other words count only when they are
      // the whole argument.
      if (a.rfind("DIR", 0) == 0) a = data.string() + a.substr(3);
      else if (a == "SCRIPT") a = (root / "script.txt").string();
      else if (a == "FAILING") a = (root / "failing.txt").string();
      else if (a == "FILE") a = (root / "old.txt").string();
      else if (a == "FIFO") a = (root / "fifo").string();
      args.push_back(a);
    }
    std::ostringstream out, err;
    EXPECT_EQ(runCli(args, out, err), c.code) << err.str();
    EXPECT_NE(err.str().find(c.says), std::string::npos) << err.str();
    // This includes old.txt, the target of the last two cases: a recording that began there and
    // did not end well must leave the earlier one intact.
    for (auto& [path, bytes] : before) EXPECT_EQ(readFile(path), bytes) << path;
    // The exact set of names shows that no half-written or temporary recording stays beside the
    // old one. The data folder appears only as a name, so new files inside it would not be
    // noticed.
    EXPECT_EQ(filesIn(root), (std::set<std::string>{"data", "failing.txt", "fifo", "old.txt", "script.txt"}));
  }
}

}  // namespace
