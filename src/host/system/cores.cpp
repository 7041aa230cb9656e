/*
 * Counts the cores in the process's affinity mask on Linux, and otherwise falls back to the
 * machine's hardware threads.
 */
#include "host/system/cores.h"

#include <algorithm>
#include <thread>

#ifdef __linux__
#include <sched.h>
#endif

namespace host {

int usableCores() {
#ifdef __linux__
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(CPU_COUNT(&set), 1);
#endif
  // hardware_concurrency may return 0 when the count is unknown.
  return std::max(static_cast<int>(std::thread::hardware_concurrency()), 1);
}

}  // namespace host
