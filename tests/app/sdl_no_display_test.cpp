#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/test_host.h"

namespace {

struct Exit {
  int code;
  std::string err;
};

Exit runGame(const std::string& env, const std::string& args, const testsupport::TempDir& dir) {
  std::string errFile = dir.path() + "/err.txt";
  std::string cmd = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " + env + " '" LLAVERO_EXE "' " + args +
                    " --data-dir '" + dir.path() + "' 2>'" + errFile + "' >/dev/null";
  int status = std::system(cmd.c_str());
  std::ifstream in(errFile);
  std::stringstream text;
  text << in.rdbuf();
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, text.str()};
}

}  // namespace

// Without a display the window mode says so and stops, instead of playing unseen in an offscreen
// driver; a run that asks for the dummy driver (a screenshot in CI) still gets it.
TEST(NoDisplay, WindowModeRefusesUnlessADriverIsAskedFor) {
  testsupport::TempDir dir;
  // Looking for a display, SDL loads and unloads the display libraries, and GCC 12's LeakSanitizer
  // can misread their thread storage at exit and crash (in the sanitizer build). Leaks are checked
  // in the dummy driver's run below.
  Exit refused = runGame("ASAN_OPTIONS=detect_leaks=0", "--scene sample", dir);
  EXPECT_EQ(refused.code, 2);
  EXPECT_NE(refused.err.find("llavero: no display to open a window on; run with --headless to play without one\n"),
            std::string::npos)
      << refused.err;

  std::string shot = dir.path() + "/shot.png";
  Exit asked = runGame("SDL_VIDEODRIVER=dummy", "--scene sample --frames 3 --screenshot '" + shot + "'", dir);
  EXPECT_EQ(asked.code, 0) << asked.err;
  EXPECT_GT(std::filesystem::file_size(shot), 0u);
}
