// Jobs behind the game thread: a caller waiting for every job does shared ones itself, never others.
#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <thread>

#include "host/sdl/work_queue.h"

namespace {

TEST(SdlWorkQueue, ACallerWaitingForAllDoesSharedJobsItselfWhileTheWorkerIsBusy) {
  // The one worker is held by its first job until the caller has done the second, so the wait can
  // only end if the caller works; a queue of jobs that are not shared leaves them to the worker.
  for (bool shared : {true, false}) {
    std::mutex m;
    std::condition_variable changed;
    bool workerBusy = false, callerDid = false;
    const std::thread::id caller = std::this_thread::get_id();
    auto work = [&](const int& job) {
      std::unique_lock lock(m);
      if (std::this_thread::get_id() == caller) {
        callerDid = true;
      } else if (job == 1) {
        workerBusy = true;
        changed.notify_all();
        changed.wait_for(lock, std::chrono::seconds(shared ? 60 : 0), [&] { return callerDid; });
      }
      changed.notify_all();
      return job;
    };
    host::sdl::WorkQueue<int, int> queue(1, work, {}, shared);
    queue.push(1);
    {
      std::unique_lock lock(m);
      changed.wait(lock, [&] { return workerBusy; });
    }
    queue.push(2);
    auto done = queue.take(true);
    EXPECT_EQ(done.size(), 2u) << "shared " << shared;
    EXPECT_EQ(callerDid, shared) << "shared " << shared;
  }
}

}  // namespace
