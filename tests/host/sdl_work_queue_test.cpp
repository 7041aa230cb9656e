// Jobs behind the game thread: a caller waiting for every job does shared ones itself, never others;
// without workers the caller does them in slices, so that one look never does a long row of them.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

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

TEST(SdlWorkQueue, WithoutWorkersALookDoesASliceOfJobsInOrderAndAWaitForAllDoesTheRest) {
  using Queue = host::sdl::WorkQueue<int, int>;
  std::vector<int> done;
  {
    // Each job outlasts a slice, so a look that does not wait does exactly one.
    Queue queue(
        0,
        [&](const int& job) {
          std::this_thread::sleep_for(Queue::kSlice + std::chrono::milliseconds(1));
          done.push_back(job);
          return job;
        });
    for (int job = 1; job <= 5; ++job) queue.push(job);
    EXPECT_TRUE(done.empty()) << "nothing is done when it is pushed";
    EXPECT_EQ(queue.take(false), std::vector<int>{1});
    EXPECT_EQ(queue.take(false), std::vector<int>{2});
    EXPECT_EQ(queue.take(true), (std::vector<int>{3, 4, 5}));
    EXPECT_TRUE(queue.take(false).empty());
    queue.push(6);
    queue.push(7);
    EXPECT_EQ(queue.take(false), std::vector<int>{6});
  }
  EXPECT_EQ(done, (std::vector<int>{1, 2, 3, 4, 5, 6})) << "a job not begun when the queue goes is never done";
}

}  // namespace
