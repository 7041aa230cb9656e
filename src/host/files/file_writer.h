#pragma once
// The storage service's writer: saves are handed over as whole file contents; unchanged contents are not
// written again, and where the backend has threads one writer thread does the disk work, so the game
// thread never waits for the disk.
#include <condition_variable>
#include <functional>
#include <list>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "host/files/file_replace.h"

namespace host {

/// Where the disk work of a save is done; the backend chooses.
enum class WriterPolicy {
  /// In the caller, before save() returns: for a backend without threads (the browser, whose storage is
  /// written in the frame) and for tests that read the file right after a save.
  Inline,
  /// On one writer thread: save() only hands the bytes over; the newest bytes win over older ones the
  /// thread has not started on.
  Thread,
};

class FileWriter {
 public:
  /// The disk work of one write; replaceFile, or a slow or failing stand-in in tests and benchmarks.
  using Replace =
      std::function<bool(const std::string& path, std::string_view bytes, FileStamp& written, std::string& error)>;
  /// A change in whether writes work: one error line when writes start to fail, one info line when a
  /// write works again.
  struct Report {
    bool failing;
    std::string text;
  };

  explicit FileWriter(WriterPolicy policy, Replace replace = replaceFile);
  /// Writes what is still pending, then stops the thread.
  ~FileWriter();
  FileWriter(const FileWriter&) = delete;
  FileWriter& operator=(const FileWriter&) = delete;

  WriterPolicy policy() const { return policy_; }

  /// Makes `bytes` the next whole content of `path`. Nothing is written when they are the bytes last
  /// handed over for `path` and that write is still to come, or the file there is still the one it
  /// wrote (one fstat of a descriptor kept on it): a file deleted, replaced or changed by someone else
  /// is written again.
  void save(const std::string& path, std::string_view bytes);
  /// Records that the file at `path` holds `bytes` now (it has just been read), so saving the same bytes
  /// writes nothing while that file stays.
  void known(const std::string& path, std::string_view bytes);
  /// Returns once every save handed over so far has been written or has failed.
  void flush();
  /// Health changes since the last call, oldest first; each file has its own.
  std::vector<Report> takeReports();
  /// Writes done so far (saves skipped as unchanged, or overtaken by newer bytes, are not counted).
  long writes() const;

 private:
  struct Entry {
    std::string path;
    std::string bytes;         ///< the newest content handed over
    bool queued = false;       ///< handed over, not yet started
    bool busy = false;         ///< being written now
    bool stamped = false;      ///< `stamp` is the file as written from `bytes`
    bool failing = false;      ///< the last write failed and that has been reported
    FileStamp stamp;
    int kept = -1;  ///< the stamped file, open read-only, to tell without a path lookup that it is still there
  };

  Entry& entry(const std::string& path);
  /// Whether the file at `e.path` is still the one `e.stamp` describes.
  static bool unchanged(const Entry& e);
  /// Makes `fd` (-1 for none) the kept descriptor of `e`, on a file stamped `stamp`.
  static void keep(Entry& e, int fd, const FileStamp& stamp);
  /// Writes `e` (the lock is held on entry and on return, released around the disk work).
  void write(Entry& e, std::unique_lock<std::mutex>& lock);
  void run();

  const WriterPolicy policy_;
  const Replace replace_;
  mutable std::mutex mutex_;
  std::condition_variable work_, done_;
  std::list<Entry> entries_;  ///< a list: the writer holds an entry while the lock is released
  std::vector<Report> reports_;
  bool stop_ = false;
  long writes_ = 0;
  std::thread thread_;
};

}  // namespace host
