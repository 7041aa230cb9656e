// How a run in a window ends: scripts and CI read its exit status.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "app/child.h"
#include "support/test_host.h"

namespace {

TEST(WindowRun, EndsWithTheStatusOfWhatEndedIt) {
  testsupport::TempDir dir;
  const std::string passing = dir.path() + "/passing.txt", failing = dir.path() + "/failing.txt";
  std::ofstream(passing) << "0.1 press D\n0.2 release D\n0.3 expect scene sample\n";
  std::ofstream(failing) << "0.1 expect scene nowhere\n";
  const std::string shot = dir.path() + "/shot.png", nowhere = dir.path() + "/missing/folder";
  struct Case {
    std::vector<std::string> args;
    int code;
    std::string says;
  } cases[] = {
      {{"--script", passing, "--screenshot", shot, "--frames", "30"}, 0, ""},
      {{"--script", failing}, 1, "expectation failed: line 1: expected scene nowhere, got sample\n"},
      {{"--screenshot", nowhere + "/shot.png", "--frames", "2"}, 1, "cannot save the screenshot"},
      {{"--stats", nowhere + "/times.txt", "--screenshot", shot, "--frames", "2"}, 2,
       "llavero: cannot write the frame times"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {"--scene", "sample", "--data-dir", dir.path()};
    args.insert(args.end(), c.args.begin(), c.args.end());
    apptest::Child run(dir.path(), args, {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"});
    EXPECT_EQ(run.wait(), c.code) << c.args[0] << ": " << run.err();
    EXPECT_NE(run.err().find(c.says), std::string::npos) << run.err();
  }
}

}  // namespace
