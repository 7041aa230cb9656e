#pragma once
// Whole-file replaces that survive a crash or a power cut at any moment: the new content goes to a
// temporary file of this process beside the target, is synced, renamed over the target, and the
// directory is synced, so the target is always a whole old or a whole new content. Renaming without
// replacing and sweeping stale temporaries are the game's too (host/storage.h).
#include <cstdint>
#include <string>
#include <string_view>

#include "host/storage.h"

namespace host {

/// What tells one written content of a file from another: the same file (device, inode), size and
/// modification time.
struct FileStamp {
  uint64_t device = 0;
  uint64_t inode = 0;
  int64_t size = -1;
  int64_t modifiedNs = 0;
  bool operator==(const FileStamp&) const = default;
};

/// The stamp of the file at `path` by one stat; false when there is no file there.
bool stampOf(const std::string& path, FileStamp& out);

/// The stamp of the file open on `fd` by one fstat; false when it is no longer in any folder (deleted,
/// or replaced by another file under its name).
bool stampOfOpen(int fd, FileStamp& out);

/// The temporary file beside `path` this process fills before the rename. `attempt` 0 is the usual
/// name; later attempts are used when something else already sits at the earlier names.
std::string temporaryPath(const std::string& path, int attempt = 0);

/// A new file beside `path` that takes its place only when committed: until then, and when it never is
/// (a run that fails or is refused), `path` stays as it was. The temporary is created exclusively and
/// never through a link, and removed when the file is dropped uncommitted.
class PendingFile {
 public:
  explicit PendingFile(const std::string& path);
  ~PendingFile();
  PendingFile(const PendingFile&) = delete;
  PendingFile& operator=(const PendingFile&) = delete;

  /// False when the temporary could not be created; error() says why.
  bool ok() const { return fd_ >= 0; }
  const std::string& error() const { return error_; }
  bool write(std::string_view bytes);
  /// Syncs the data, renames the temporary over the target and syncs the directory. Something at the
  /// target that is not a regular file (a link, a FIFO, a folder) is never replaced. On success
  /// `written` is the new file's stamp.
  bool commit(FileStamp& written);

 private:
  /// Fails with `what` and errno's reason; drop() with a whole line. Both remove the temporary.
  bool fail(const std::string& what);
  bool drop(const std::string& error);

  std::string path_, tmp_, error_;
  int fd_ = -1;
};

/// Replaces `path` with `bytes` through a PendingFile. Creates the missing parent directory. On success
/// `written` is the new file's stamp. On failure `path` is untouched, the temporary removed, and `error`
/// says why in one line.
bool replaceFile(const std::string& path, std::string_view bytes, FileStamp& written, std::string& error);

}  // namespace host
