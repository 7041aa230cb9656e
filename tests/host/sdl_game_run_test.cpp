// How a run in a window ends: scripts and CI read its exit status.
#include <gtest/gtest.h>

#include <signal.h>

#include <string>

#include "app/run_endings.h"
#include "support/test_host.h"

namespace {

using testsupport::EndingFiles;
using testsupport::expectEndings;

TEST(WindowRun, EndsWithTheStatusOfWhatEndedIt) {
  testsupport::TempDir dir;
  const EndingFiles f(dir.path());
  const std::string shot = dir.path() + "/shot.png", nowhere = dir.path() + "/missing/folder";
  expectEndings(
      dir.path(), {"--scene", "sample", "--data-dir", dir.path()},
      {
          {{"--script", f.passing, "--screenshot", shot, "--frames", "30"}, 0, ""},
          {{"--script", f.failing}, 1, f.failingSays},
          // Each output asked for that cannot be written (a folder missing, a full disk, a file in a file's place):
          // the run's result cannot be kept.
          {{"--screenshot", nowhere + "/shot.png", "--frames", "2"}, 2, "llavero: cannot save the screenshot"},
          {{"--stats", nowhere + "/times.txt", "--screenshot", shot, "--frames", "2"}, 2,
           "llavero: cannot write the frame times"},
          {{"--stats", "/dev/full", "--screenshot", shot, "--frames", "2"}, 2, "llavero: cannot write the frame times"},
          {{"--record", f.passing + "/session.txt", "--screenshot", shot, "--frames", "2"}, 2,
           "llavero: cannot write the recording"},
          // Stopped as a headless run is.
          {{"--record", f.recording}, 128 + SIGINT, "", SIGINT},
          {{"--record", f.recording}, 128 + SIGTERM, "", SIGTERM},
      },
      f.recording, {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"});
}

}  // namespace
