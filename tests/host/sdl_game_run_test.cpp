// How a run in a window ends: scripts and CI read its exit status.
#include <gtest/gtest.h>

#include <signal.h>

#include <fstream>
#include <string>

#include "app/run_endings.h"
#include "support/test_host.h"

namespace {

TEST(WindowRun, EndsWithTheStatusOfWhatEndedIt) {
  testsupport::TempDir dir;
  const std::string passing = dir.path() + "/passing.txt", failing = dir.path() + "/failing.txt";
  std::ofstream(passing) << "0.1 press D\n0.2 release D\n0.3 expect scene sample\n";
  std::ofstream(failing) << "0.1 expect scene nowhere\n";
  const std::string shot = dir.path() + "/shot.png", nowhere = dir.path() + "/missing/folder";
  const std::string recording = dir.path() + "/session.txt";
  apptest::expectEndings(
      dir.path(), {"--scene", "sample", "--data-dir", dir.path()},
      {
          {{"--script", passing, "--screenshot", shot, "--frames", "30"}, 0, ""},
          {{"--script", failing}, 1, "expectation failed: line 1: expected scene nowhere, got sample\n"},
          // Each output asked for that cannot be written (a folder missing, a file in a file's place):
          // the run's result cannot be kept.
          {{"--screenshot", nowhere + "/shot.png", "--frames", "2"}, 2, "llavero: cannot save the screenshot"},
          {{"--stats", nowhere + "/times.txt", "--screenshot", shot, "--frames", "2"}, 2,
           "llavero: cannot write the frame times"},
          {{"--record", passing + "/session.txt", "--screenshot", shot, "--frames", "2"}, 2,
           "llavero: cannot write the recording"},
          // Stopped as a headless run is.
          {{"--record", recording}, 128 + SIGINT, "", SIGINT},
          {{"--record", recording}, 128 + SIGTERM, "", SIGTERM},
      },
      recording, {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"});
}

}  // namespace
