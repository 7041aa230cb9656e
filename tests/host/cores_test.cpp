#include "host/system/cores.h"

#include <gtest/gtest.h>
#include <sched.h>

namespace {

// Held to fewer cores than the machine has (as taskset does), the count follows the affinity.
TEST(UsableCores, CountsTheCoresTheProcessIsHeldTo) {
  cpu_set_t all;
  ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
  EXPECT_EQ(host::usableCores(), CPU_COUNT(&all));
  for (int wanted : {1, 2}) {
    if (CPU_COUNT(&all) < wanted) continue;
    cpu_set_t some;
    CPU_ZERO(&some);
    for (int cpu = 0; cpu < CPU_SETSIZE && CPU_COUNT(&some) < wanted; ++cpu)
      if (CPU_ISSET(cpu, &all)) CPU_SET(cpu, &some);
    ASSERT_EQ(sched_setaffinity(0, sizeof some, &some), 0);
    EXPECT_EQ(host::usableCores(), wanted);
  }
  ASSERT_EQ(sched_setaffinity(0, sizeof all, &all), 0);
}

}  // namespace
