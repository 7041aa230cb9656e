// How a headless run ends, as a script sees it: the same exit status as a window's for the same ending.
#include <gtest/gtest.h>

#include <signal.h>

#include <fstream>
#include <string>

#include "app/run_endings.h"
#include "support/test_host.h"

namespace {

TEST(HeadlessRun, EndsWithTheStatusOfWhatEndedIt) {
  testsupport::TempDir dir;
  const std::string passing = dir.path() + "/passing.txt", failing = dir.path() + "/failing.txt";
  std::ofstream(passing) << "0.1 press D\n0.2 release D\n0.3 expect scene sample\n";
  std::ofstream(failing) << "0.1 expect scene nowhere\n";
  const std::string recording = dir.path() + "/session.txt";
  const std::string forever = "2000000000";
  apptest::expectEndings(
      dir.path(), {"--headless", "--scene", "sample", "--data-dir", dir.path()},
      {
          {{"--script", passing}, 0, ""},
          {{"--script", failing}, 1, "expectation failed: line 1: expected scene nowhere, got sample\n"},
          {{"--record", passing + "/session.txt", "--frames", "2"}, 2, "llavero: cannot write the recording"},
          // Stopped before its end is not a run that passed; the session recorded so far is kept.
          {{"--record", recording, "--frames", forever}, 128 + SIGINT, "", SIGINT},
          {{"--record", recording, "--frames", forever}, 128 + SIGTERM, "", SIGTERM},
      },
      recording);
}

}  // namespace
