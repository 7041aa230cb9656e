#pragma once
// The game's program run in the background, its output in files, for tests that act while it runs.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "support/files.h"

namespace testsupport {

class Child {
 public:
  /// Starts the program with `args`, its standard output and error going to files in `dir`.
  Child(const std::string& dir, std::vector<std::string> args, std::vector<std::string> env = {})
      : out_(dir + "/child.out"), err_(dir + "/child.err") {
    args.insert(args.begin(), LLAVERO_EXE);
    pid_ = fork();
    if (pid_ == 0) {
      dup2(open(out_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), 1);
      dup2(open(err_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), 2);
      for (auto& e : env) putenv(e.data());
      std::vector<char*> argv;
      for (auto& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      execv(argv[0], argv.data());
      _exit(127);
    }
  }
  ~Child() {
    if (pid_ > 0 && !exited_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }

  std::string out() const { return testsupport::readFile(out_); }
  std::string err() const { return testsupport::readFile(err_); }

  /// Waits until `done` holds; false after a generous while (the child runs in its own time).
  static bool until(const std::function<bool()>& done) {
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < end) {
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return done();
  }
  /// Waits until its standard error holds `text`.
  bool saysOnErr(const std::string& text) const {
    return until([&] { return err().find(text) != std::string::npos; });
  }
  /// Asks it to stop (SIGTERM) when `stop`, and waits for its exit code (-1: it did not exit by itself).
  int wait(bool stop = false) {
    if (stop) kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
    exited_ = true;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  /// Sends `signal` once the program handles it (before that it would only kill), and waits for its
  /// exit code.
  int stopWith(int signal) {
    EXPECT_TRUE(until([&] { return catches(signal); })) << "the program never took signal " << signal;
    kill(pid_, signal);
    return wait();
  }

 private:
  /// Whether the program has a handler for `signal`, as the kernel shows it (SigCgt in
  /// /proc/PID/status); before the exec the child is a copy of the test, with the test's handlers.
  bool catches(int signal) const {
    std::error_code ec;
    const std::string proc = "/proc/" + std::to_string(pid_);
    if (std::filesystem::read_symlink(proc + "/exe", ec) != std::filesystem::canonical(LLAVERO_EXE, ec)) return false;
    std::string status = testsupport::readFile(proc + "/status");
    size_t at = status.find("SigCgt:");
    if (at == std::string::npos) return false;
    unsigned long long mask = std::stoull(status.substr(at + 7), nullptr, 16);
    return (mask >> (signal - 1)) & 1;
  }

  std::string out_, err_;
  pid_t pid_ = -1;
  bool exited_ = false;
};

}  // namespace testsupport
