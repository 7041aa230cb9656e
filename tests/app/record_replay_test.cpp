// A session recorded with --record replays with --script to the same game state and save file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/cli.h"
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

void PrintTo(const Session& s, std::ostream* os) { *os << s.script; }

class RecordAndReplay : public testing::TestWithParam<Session> {};

TEST_P(RecordAndReplay, EndsInTheSameStateAndTheSameSaveFile) {
  const Session& s = GetParam();
  testsupport::TempDir dir;
  const fs::path root = dir.path();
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
  int expects = 0;
  for (std::string l; std::getline(lines, l);) {
    EXPECT_EQ(l.find(" await "), std::string::npos) << l;
    if (l.find(" expect ") != std::string::npos) ++expects;
  }
  EXPECT_EQ(expects, 1);
  for (const char* line : s.recorded) EXPECT_NE(text.find(std::string(" ") + line + "\n"), std::string::npos) << line;

  ASSERT_EQ(runCli({"--headless", "--scene", s.scene, "--script", recording, "--data-dir", (root / "replayed").string(),
                    "--dump-state"},
                   out2, err2),
            0)
      << err2.str() << "\n" << text;
  EXPECT_EQ(out2.str(), out1.str());
  std::string save = readFile(root / "played" / "datos.dat");
  EXPECT_FALSE(save.empty());
  EXPECT_EQ(readFile(root / "replayed" / "datos.dat"), save);
}

INSTANTIATE_TEST_SUITE_P(
    Sessions, RecordAndReplay,
    testing::Values(Session{"session_menus_and_walk.txt",
                            "inicio",
                            {"click opciones", "slider intan 62", "click volver", "press D", "release D", "press Space",
                             "release Space", "tilt 0.5 -0.25 0", "hold pause.boton", "release pause.boton"}},
                    Session{"session_continue_video.txt", "continue", {"click video", "ad finished"}}));

}  // namespace
