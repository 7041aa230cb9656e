#pragma once
// Ways a run of the program ends, each checked as a script sees it: the exit status and what the run
// says on standard error.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/child.h"
#include "support/files.h"

namespace testsupport {

struct Ending {
  std::vector<std::string> args;  ///< after the arguments every run of the table has
  int code;
  std::string says;  ///< part of its standard error
  int signal = 0;    ///< sent once the run is under way
};

/// What the tables share, in a folder: a script that passes on the sample scene, one that fails at
/// its first line (saying `failingSays`), and the file a session is recorded into.
struct EndingFiles {
  explicit EndingFiles(const std::string& dir)
      : passing(dir + "/passing.txt"), failing(dir + "/failing.txt"), recording(dir + "/session.txt") {
    std::ofstream(passing) << "0.1 press D\n0.2 release D\n0.3 expect scene sample\n";
    std::ofstream(failing) << "0.1 expect scene nowhere\n";
  }
  std::string passing, failing, recording;
  std::string failingSays = "expectation failed: line 1: expected scene nowhere, got sample\n";
};

/// Runs the program with `common` and each ending's arguments, in `dir`. A run stopped by a signal
/// must have kept the session it recorded into `recording`.
inline void expectEndings(const std::string& dir, const std::vector<std::string>& common,
                          const std::vector<Ending>& endings, const std::string& recording,
                          const std::vector<std::string>& env = {}) {
  for (const Ending& e : endings) {
    std::vector<std::string> args = common;
    args.insert(args.end(), e.args.begin(), e.args.end());
    Child run(dir, args, env);
    EXPECT_EQ(e.signal ? run.stopWith(e.signal) : run.wait(), e.code) << e.args[0] << ": " << run.err();
    EXPECT_NE(run.err().find(e.says), std::string::npos) << run.err();
    if (e.signal) {
      EXPECT_EQ(testsupport::readFile(recording).rfind("# A recorded session.", 0), 0u) << "signal " << e.signal;
      std::filesystem::remove(recording);
    }
  }
}

}  // namespace testsupport
