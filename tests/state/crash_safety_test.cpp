// Crash safety of the save: a child process that saves in a loop is killed at random moments,
// many times; after every kill the file reads back whole as one of the states that were written.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "host/host.h"
#include "state/heredable.h"
#include "state/nrbf.h"
#include "state/register.h"
#include "state/save_file.h"
#include "state_test_util.h"
#include "support/test_host.h"

using namespace statetest;

namespace {

/// State number k: a few fields that change together, and a Gnivel whose length (so the file size) varies.
DatosAGuardar numbered(int k) {
  DatosAGuardar d;
  d.vidas = k;
  d.fuerza = -k;
  d.pn = static_cast<float>(k) * 0.5f;
  d.clock1 = k & 1;
  d.punto = k * 7;
  d.Gnivel = "nivel" + std::string(static_cast<size_t>(k % 300), 'g');
  return d;
}

[[noreturn]] void saveForever(const std::string& dir) {
  host::Registry registry;
  registerStateClasses(registry);
  host::Host host(registry);
  host.storage().setDataDirectory(dir);
  auto scene = host.newScene("s");
  Heredable& h = scene->create("estado").add<Heredable>();
  host.enter(std::move(scene));
  if (Heredable::heredable.get() != &h) _exit(3);
  for (int k = h.vidas + 1;; ++k) {
    DatosAGuardar d = numbered(k);
    h.vidas = d.vidas;
    h.fuerza = d.fuerza;
    h.pn = d.pn;
    h.clock1 = d.clock1;
    h.punto = d.punto;
    h.Gnivel = *d.Gnivel;
    h.Guardar();
  }
}

}  // namespace

TEST(SaveCrashSafety, AKilledSaverAlwaysLeavesAWholeRecord) {
  testsupport::TempDir dir;
  const std::string path = dir.path() + "/datos.dat";
  writeFile(path, state::encode(numbered(0)));
  std::mt19937 random(20240601);
  std::uniform_int_distribution<int> delayUs(1000, 30000);
  const int kKills = 150;
  int progressed = 0, lastVidas = 0;
  for (int i = 0; i < kKills; ++i) {
    SCOPED_TRACE("kill " + std::to_string(i));
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) saveForever(dir.path());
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
    if (d.vidas > lastVidas) ++progressed;
    lastVidas = d.vidas;
  }
  // The kills must have landed among the saves, not all before the first one.
  EXPECT_GT(progressed, kKills / 2) << lastVidas;
  EXPECT_GT(lastVidas, kKills);
}
