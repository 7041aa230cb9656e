// How a headless run ends, as a script sees it: the same exit status as a window's for the same ending.
#include <gtest/gtest.h>

#include <signal.h>

#include <string>

#include "app/run_endings.h"
#include "support/test_host.h"

namespace {

using testsupport::EndingFiles;
using testsupport::expectEndings;

TEST(HeadlessRun, EndsWithTheStatusOfWhatEndedIt) {
  testsupport::TempDir dir;
  const EndingFiles f(dir.path());
  const std::string forever = "2000000000";
  expectEndings(
      dir.path(), {"--headless", "--scene", "sample", "--data-dir", dir.path()},
      {
          {{"--script", f.passing}, 0, ""},
          {{"--script", f.failing}, 1, f.failingSays},
          // Frames that run out before the script does leave its later lines untried: not a pass.
          {{"--script", f.passing, "--dt", "0.05", "--frames", "3"}, 1,
           "script not finished: line 2 (at 0.2 s) was not reached in 3 frames\n"},
          {{"--script", f.passing, "--frames", "60"}, 0, ""},
          {{"--record", f.passing + "/session.txt", "--frames", "2"}, 2, "llavero: cannot write the recording"},
          // Stopped before its end is not a run that passed; the session recorded so far is kept.
          {{"--record", f.recording, "--frames", forever}, 128 + SIGINT, "", SIGINT},
          {{"--record", f.recording, "--frames", forever}, 128 + SIGTERM, "", SIGTERM},
      },
      f.recording);
}

}  // namespace
