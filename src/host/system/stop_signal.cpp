/*
 * The handler just stores the signal's number, and the program polls it through stopSignal at a
 * moment of its own choosing.
 */
#include "host/system/stop_signal.h"

#include <signal.h>

namespace host {

namespace {

volatile sig_atomic_t received = 0;

void onStop(int sig) { received = sig; }

}  // namespace

void installStopSignals() {
  struct sigaction sa = {};
  sa.sa_handler = onStop;
  sigemptyset(&sa.sa_mask);
  // The first SIGINT restores SIGINT's default action, so a second one kills the process; SIGTERM
  // resets separately.
  sa.sa_flags = SA_RESETHAND;
  sigaction(SIGINT, &sa, nullptr);
  sigaction(SIGTERM, &sa, nullptr);
}

int stopSignal() { return received; }

}  // namespace host
