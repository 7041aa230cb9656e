// Crash safety of the save: a child process that saves in a loop through the writer thread is killed at
// random moments, many times, and after every kill the file reads back whole as one of the states that
// were written; two processes saving into one directory; a stop signal or a normal exit writes the last
// state that was handed over.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <set>
#include <thread>

#include "host/files/file_writer.h"
#include "host/headless/headless_platform.h"
#include "host/host.h"
#include "host/input/input_script.h"
#include "host/system/stop_signal.h"
#include "state/heredable.h"
#include "state/nrbf.h"
#include "state/register.h"
#include "state/save_file.h"
#include "state_test_util.h"
#include "support/test_host.h"

namespace {

using testsupport::exists;
using testsupport::expectSameRecord;
using testsupport::readFile;
using testsupport::writeFile;

/// State number k of saver `who` (its mark in `m`): a few fields that change together, and a Gnivel
/// whose length (so the file size) varies.
DatosAGuardar numbered(int k, int who = 0) {
  DatosAGuardar d;
  d.m = who;
  d.vidas = k;
  d.fuerza = -k;
  d.pn = static_cast<float>(k) * 0.5f;
  d.clock1 = k & 1;
  d.punto = k * 7;
  d.Gnivel = "nivel" + std::string(static_cast<size_t>(k % 300), 'g');
  return d;
}

/// Saves states numbered on from the one in the file, through the writer thread, until killed. A byte
/// on `readyFd` says the saving starts now, so a kill's delay does not count the child's start-up.
[[noreturn]] void saveForever(const std::string& dir, int who = 0, int pauseUs = 0, int readyFd = -1) {
  host::Registry registry;
  registerStateClasses(registry);
  host::Host host(registry);
  host.storage().setDataDirectory(dir);
  host.storage().useWriter(std::make_unique<host::FileWriter>(host::WriterPolicy::Thread));
  auto scene = host.newScene("s");
  Heredable& h = scene->create("estado").add<Heredable>();
  host.enter(std::move(scene));
  if (Heredable::heredable.get() != &h) _exit(3);
  if (readyFd >= 0 && (write(readyFd, "r", 1) != 1 || close(readyFd) != 0)) _exit(4);
  for (int k = h.vidas + 1;; ++k) {
    DatosAGuardar d = numbered(k, who);
    h.m = d.m;
    h.vidas = d.vidas;
    h.fuerza = d.fuerza;
    h.pn = d.pn;
    h.clock1 = d.clock1;
    h.punto = d.punto;
    h.Gnivel = *d.Gnivel;
    h.Guardar();
    if (pauseUs) std::this_thread::sleep_for(std::chrono::microseconds(pauseUs));
  }
}

int temporaries(const std::string& dir) {
  int n = 0;
  for (auto& e : std::filesystem::directory_iterator(dir))
    n += e.path().filename().string().rfind("datos.dat.tmp", 0) == 0;
  return n;
}

}  // namespace

TEST(SaveCrashSafety, AKilledSaverAlwaysLeavesAWholeRecord) {
  testsupport::TempDir dir;
  const std::string path = dir.path() + "/datos.dat";
  writeFile(path, state::encode(numbered(0)));
  std::mt19937 random(20240601);
  std::uniform_int_distribution<int> delayUs(2000, 40000);
  // LLAVERO_SAVE_KILLS=1000 (or more) for the long run; the test command keeps it short.
  const char* kills = std::getenv("LLAVERO_SAVE_KILLS");
  const int kKills = kills ? std::max(1, std::atoi(kills)) : 150;
  int progressed = 0, lastVidas = 0;
  for (int i = 0; i < kKills; ++i) {
    SCOPED_TRACE("kill " + std::to_string(i));
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      close(ready[0]);
      saveForever(dir.path(), 0, 0, ready[1]);
    }
    close(ready[1]);
    char byte = 0;
    const ssize_t got = read(ready[0], &byte, 1);
    close(ready[0]);
    ASSERT_EQ(got, 1) << "the saver died before it began saving";
    std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
    ASSERT_EQ(kill(pid, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the saver stopped by itself with status " << status;

    DatosAGuardar d;
    std::string error;
    ASSERT_TRUE(state::decode(readFile(path), d, &error)) << error;
    ASSERT_GE(d.vidas, lastVidas) << "an older state came back";
    expectSameRecord(numbered(d.vidas), d);
    ASSERT_FALSE(exists(state::corruptPath(path)));
    ASSERT_LE(temporaries(dir.path()), 1) << "each start removes what the killed one before it left";
    if (d.vidas > lastVidas) ++progressed;
    lastVidas = d.vidas;
  }
  // The kills must have landed among the saves, not all before the first one.
  EXPECT_GT(progressed, kKills / 3) << lastVidas;
  EXPECT_GT(lastVidas, kKills);
}

namespace {

/// Counts frames into nm and saves on every frame.
struct Contador : host::Behaviour {
  void onFrame() override {
    Heredable::heredable->nm += 1;
    Heredable::heredable->Guardar();
  }
};

}  // namespace

TEST(SaveCrashSafety, TwoProcessesSavingIntoOneDirectoryNeverBreakTheFile) {
  testsupport::TempDir dir;
  const std::string path = dir.path() + "/datos.dat";
  pid_t savers[2];
  for (int who = 0; who < 2; ++who) {
    savers[who] = fork();
    ASSERT_GE(savers[who], 0);
    if (savers[who] == 0) saveForever(dir.path(), 10 + who, 200);
  }
  std::set<int> seen;
  for (int i = 0; i < 400; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (!exists(path)) continue;
    DatosAGuardar d;
    std::string error;
    ASSERT_TRUE(state::decode(readFile(path), d, &error)) << "read " << i << ": " << error;
    ASSERT_TRUE(d.m == 10 || d.m == 11) << d.m;
    expectSameRecord(numbered(d.vidas, d.m), d);
    seen.insert(d.m);
  }
  for (pid_t p : savers) {
    kill(p, SIGKILL);
    waitpid(p, nullptr, 0);
  }
  EXPECT_EQ(seen, (std::set<int>{10, 11})) << "both savers' writes reached the file";
  EXPECT_FALSE(exists(state::corruptPath(path)));
}

TEST(SaveCrashSafety, TheLastHandedOverStateIsOnDiskAfterANormalEndOrAStopSignal) {
  struct Case {
    const char* what;
    int signal;  // 0: the run ends by itself
  };
  for (const Case& c : {Case{"normal end", 0}, Case{"SIGTERM", SIGTERM}, Case{"SIGINT", SIGINT}}) {
    SCOPED_TRACE(c.what);
    testsupport::TempDir dir;
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      host::installStopSignals();
      host::Registry registry;
      registerStateClasses(registry);
      registry.add<Contador>("Contador");
      float last = -1;
      {
        host::Host host(registry);
        host.storage().setDataDirectory(dir.path());
        // A slow disk: the frames run far ahead of the writes, so there is always something pending.
        host.storage().useWriter(std::make_unique<host::FileWriter>(
            host::WriterPolicy::Thread, [](const std::string& p, std::string_view b, host::FileStamp& s, std::string& e) {
              std::this_thread::sleep_for(std::chrono::milliseconds(30));
              return host::replaceFile(p, b, s, e);
            }));
        auto scene = host.newScene("s");
        scene->create("estado").add<Heredable>();
        scene->create("contador").add<Contador>();
        host.enter(std::move(scene));
        host::headless::ScriptedPlay runner(host, {});
        runner.run(c.signal ? 1 << 30 : 200, 1.0f / 60.0f);
        last = Heredable::heredable->nm;
      }  // the host's end flushes
      if (write(pipeFds[1], &last, sizeof last) != sizeof last) _exit(4);
      _exit(0);
    }
    close(pipeFds[1]);
    if (c.signal) {
      std::this_thread::sleep_for(std::chrono::milliseconds(150));
      ASSERT_EQ(kill(pid, c.signal), 0);
    }
    float last = -2;
    ASSERT_EQ(read(pipeFds[0], &last, sizeof last), static_cast<ssize_t>(sizeof last));
    close(pipeFds[0]);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    DatosAGuardar d;
    std::string error;
    ASSERT_TRUE(state::decode(readFile(dir.path() + "/datos.dat"), d, &error)) << error;
    EXPECT_GT(last, 2.0f);
    EXPECT_EQ(d.nm, last) << "the newest state, not an older one the writer had reached";
  }
}
