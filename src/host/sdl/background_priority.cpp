#include "host/sdl/background_priority.h"

#if defined(__linux__)
#include <sys/resource.h>
#endif

namespace host::sdl {

void runBehindTheGame() {
#if defined(__linux__)
  // Linux keeps a nice value per thread, so this lowers only the caller. Failing is harmless.
  (void)setpriority(PRIO_PROCESS, 0, 10);
#endif
}

}  // namespace host::sdl
