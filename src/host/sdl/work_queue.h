#pragma once
// Jobs done on worker threads behind the game thread, whose results the game thread takes when it
// next looks. Without threads (the browser build) the game thread does them itself when it looks, a
// short slice of them at a time, so that a frame that asks for much stays short.
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "host/compat.h"
#include "host/sdl/background_priority.h"

namespace host::sdl {

template <class Job, class Result>
class WorkQueue {
 public:
  using Work = std::function<Result(const Job&)>;
  /// What becomes of a result nobody took (a result that owns plain pointers frees them).
  using Drop = std::function<void(Result&)>;
  /// Without threads: how long one look that does not wait for all may work (at least one job).
  static constexpr std::chrono::milliseconds kSlice{6};

  /// `workers` 0 (and every count where there are no threads): the caller does the jobs as it looks.
  /// `shared`: jobs that may run on any thread at once, so a caller waiting for all does some itself.
  WorkQueue(int workers, Work work, Drop drop = {}, bool shared = false)
      : work_(std::move(work)), drop_(std::move(drop)), shared_(shared) {
    for (int i = 0; kThreads && i < workers; ++i) threads_.emplace_back([this] { run(); });
  }
  /// Stops the workers; jobs not begun are dropped, results nobody took too.
  ~WorkQueue() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
      queue_.clear();
    }
    wake_.notify_all();
    for (auto& t : threads_) t.join();
    if (drop_)
      for (Result& r : done_) drop_(r);
  }
  WorkQueue(const WorkQueue&) = delete;
  WorkQueue& operator=(const WorkQueue&) = delete;

  void push(Job job) {
    {
      std::lock_guard lock(mutex_);
      queue_.push_back(std::move(job));
    }
    wake_.notify_one();
  }
  /// The results finished so far; with `all`, waits until every job pushed is finished, doing shared
  /// jobs itself meanwhile rather than sitting idle beside the workers (on two cores, one worker).
  /// Without workers it does the jobs in order: all of them, or with `all` false a slice's worth.
  std::vector<Result> take(bool all) {
    std::unique_lock lock(mutex_);
    if (threads_.empty()) {
      const auto end = std::chrono::steady_clock::now() + kSlice;
      do {
        if (!queue_.empty()) doNext(lock);
      } while (!queue_.empty() && (all || std::chrono::steady_clock::now() < end));
    } else if (all) {
      while (shared_ && !queue_.empty()) doNext(lock);
      finished_.wait(lock, [this] { return queue_.empty() && running_ == 0; });
    }
    return std::exchange(done_, {});
  }

 private:
  void run() {
    runBehindTheGame();
    std::unique_lock lock(mutex_);
    for (;;) {
      wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      if (stopping_) return;
      doNext(lock);
    }
  }

  /// Does the first job waiting, the lock let go meanwhile.
  void doNext(std::unique_lock<std::mutex>& lock) {
    Job job = std::move(queue_.front());
    queue_.pop_front();
    ++running_;
    lock.unlock();
    Result result = work_(job);
    lock.lock();
    done_.push_back(std::move(result));
    --running_;
    if (queue_.empty() && running_ == 0) finished_.notify_all();
  }

  Work work_;
  Drop drop_;
  bool shared_;
  std::mutex mutex_;
  std::condition_variable wake_, finished_;
  std::deque<Job> queue_;
  std::vector<Result> done_;
  int running_ = 0;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace host::sdl
