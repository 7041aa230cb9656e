/*
 * Keeps one entry per path with the newest bytes and passes them to replace_, in the caller or on
 * a thread that the first queued save starts. An entry goes from queued to busy to stamped under
 * mutex_, but write() releases the lock for the disk work, so newer bytes can arrive meanwhile and
 * queue the entry again. A stamp and an open descriptor then let save() skip bytes the file
 * already holds.
 */
#include "host/files/file_writer.h"

#include <fcntl.h>
#include <unistd.h>

#include <utility>

namespace host {

FileWriter::FileWriter(WriterPolicy policy, Replace replace) : policy_(policy), replace_(std::move(replace)) {}

FileWriter::~FileWriter() {
  {
    // Set under the lock, so the thread cannot miss it between its check of stop_ and its wait.
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  work_.notify_one();
  if (thread_.joinable()) thread_.join();  // the thread drains what is queued before it stops
  for (auto& e : entries_)
    if (e.kept >= 0) ::close(e.kept);
}

namespace {

/// A read-only descriptor on the file at `path`, with its stamp, when it is `expected` (any file for
/// nullptr); -1 when not. Never through a link, nor waiting on a pipe planted at the name.
int openStamped(const std::string& path, const FileStamp* expected, FileStamp& stamp) {
  int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  // Comparing with the expected stamp catches a file swapped in between the rename and this open.
  if (fd >= 0 && stampOfOpen(fd, stamp) && (!expected || stamp == *expected)) return fd;
  if (fd >= 0) ::close(fd);
  return -1;
}

}  // namespace

bool FileWriter::unchanged(const Entry& e) {
  FileStamp now;
#ifdef __EMSCRIPTEN__
  // The browser's file system counts every file as linked once, deleted or not: the path it is.
  return e.stamped && stampOf(e.path, now) && now == e.stamp;
#else
  // The open descriptor also keeps the inode number from being reused by a new file.
  return e.stamped && e.kept >= 0 && stampOfOpen(e.kept, now) && now == e.stamp;
#endif
}

void FileWriter::keep(Entry& e, int fd, const FileStamp& stamp) {
  if (e.kept >= 0) ::close(e.kept);
  e.kept = fd;
  e.stamped = fd >= 0;
  if (e.stamped) e.stamp = stamp;
}

// Call with mutex_ held.
FileWriter::Entry& FileWriter::entry(const std::string& path) {
  for (auto& e : entries_)
    if (e.path == path) return e;
  entries_.emplace_back().path = path;
  return entries_.back();
}

void FileWriter::save(const std::string& path, std::string_view bytes) {
  std::unique_lock lock(mutex_);
  Entry& e = entry(path);
  if (e.bytes == bytes && (e.queued || e.busy || unchanged(e))) return;
  e.bytes.assign(bytes);
  // The stamp belongs to the old bytes. If A is on disk and writing B fails, a kept stamp would
  // make the next save of B look unchanged and skip it.
  e.stamped = false;
  if (policy_ == WriterPolicy::Inline) {
    write(e, lock);
    return;
  }
  const bool wake = !e.queued;
  e.queued = true;
  if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
  lock.unlock();
  if (wake) work_.notify_one();
}

void FileWriter::known(const std::string& path, std::string_view bytes) {
  std::lock_guard lock(mutex_);
  Entry& e = entry(path);
  if (e.queued || e.busy) return;
  FileStamp stamp;
  // The stamp is passed by reference, so keep() sees it filled in whatever order the arguments are
  // evaluated.
  keep(e, openStamped(path, nullptr, stamp), stamp);
  e.bytes.assign(bytes);
}

void FileWriter::write(Entry& e, std::unique_lock<std::mutex>& lock) {
  // Cleared before the lock is released, so a save during the write can set it again and get its
  // own turn.
  e.queued = false;
  e.busy = true;
  const std::string bytes = e.bytes;
  lock.unlock();
  FileStamp stamp;
  std::string error;
  const bool ok = replace_(e.path, bytes, stamp, error);
  FileStamp opened;
  const int fd = ok ? openStamped(e.path, &stamp, opened) : -1;
  lock.lock();
  e.busy = false;
  ++writes_;
  // If B was handed over while A was being written, the file holds A and must not be stamped as B.
  if (ok && e.bytes == bytes)
    keep(e, fd, opened);
  else if (fd >= 0)
    ::close(fd);
  // Only changes are reported: three failures and then a success give one error and one recovery
  // line.
  if (!ok && !e.failing)
    reports_.push_back({true, "cannot save the game: " + error + "; play goes on and every save tries again"});
  if (ok && e.failing) reports_.push_back({false, "saving works again: " + e.path + " is up to date"});
  e.failing = !ok;
}

void FileWriter::run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    Entry* next = nullptr;
    for (auto& e : entries_)
      if (e.queued) {
        next = &e;
        break;
      }
    if (next) {
      write(*next, lock);
      done_.notify_all();
      continue;
    }
    // Checked only when nothing is queued, which is how pending saves get written at shutdown.
    if (stop_) return;
    work_.wait(lock);
  }
}

void FileWriter::flush() {
  std::unique_lock lock(mutex_);
  done_.wait(lock, [this] {
    for (auto& e : entries_)
      if (e.queued || e.busy) return false;
    return true;
  });
}

std::vector<FileWriter::Report> FileWriter::takeReports() {
  std::lock_guard lock(mutex_);
  return std::exchange(reports_, {});
}

long FileWriter::writes() const {
  std::lock_guard lock(mutex_);
  return writes_;
}

}  // namespace host
