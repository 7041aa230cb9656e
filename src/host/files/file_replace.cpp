#include "host/files/file_replace.h"

#include <dirent.h>

#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <system_error>

#include "host/texts/number_text.h"

namespace host {

namespace fs = std::filesystem;

namespace {

constexpr int kAttempts = 8;

/// One replace at a time in this process, so the temporary names of this process never collide.
std::mutex& replaceLock() {
  static std::mutex m;
  return m;
}

std::string why(int err) { return std::strerror(err); }

FileStamp stampFrom(const struct stat& st) {
  return {static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino), static_cast<int64_t>(st.st_size),
          static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

/// Creates a new temporary file for `path`, never opening something already there nor following a link
/// planted at its name.
int createTemporary(const std::string& path, std::string& tmp, std::string& error) {
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    tmp = temporaryPath(path, attempt);
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd >= 0) return fd;
    if (errno == EEXIST) continue;
    if (errno == ENOENT && attempt == 0) {
      fs::path dir = fs::path(path).parent_path();
      std::error_code ec;
      if (!dir.empty() && !fs::exists(dir, ec)) {
        fs::create_directories(dir, ec);
        if (ec) {
          error = "cannot create the data directory " + dir.string() + ": " + ec.message();
          return -1;
        }
        --attempt;  // the same name again, now that its directory exists
        continue;
      }
      errno = ENOENT;
    }
    error = "cannot create " + tmp + ": " + why(errno);
    return -1;
  }
  error = "cannot create a temporary file beside " + path + ": every name is taken";
  return -1;
}

bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

/// Syncs the directory holding `path`, so the rename itself survives a power cut.
bool syncDirectory(const std::string& path, std::string& error) {
  std::string dir = fs::path(path).parent_path().string();
  if (dir.empty()) dir = ".";
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    error = "cannot open the directory " + dir + ": " + why(errno);
    return false;
  }
  // Some filesystems cannot sync a directory (EINVAL); their renames are as durable as they get.
  bool ok = ::fsync(fd) == 0 || errno == EINVAL;
  if (!ok) error = "cannot sync the directory " + dir + ": " + why(errno);
  ::close(fd);
  return ok;
}

/// Whether `name` (a file name in the directory of the target `base`) is a temporary of a process that
/// is gone. A name without a process number comes from an older version of the game.
bool staleTemporary(const std::string& name, const std::string& base) {
  const std::string prefix = base + ".tmp";
  if (name.rfind(prefix, 0) != 0) return false;
  std::string rest = name.substr(prefix.size());
  if (rest.empty()) return true;
  if (rest[0] != '.') return false;
  size_t digits = 1;
  while (digits < rest.size() && rest[digits] >= '0' && rest[digits] <= '9') ++digits;
  if (digits == 1 || (digits < rest.size() && rest[digits] != '.')) return false;
  pid_t pid = 0;
  if (!readNumber(std::string_view(rest).substr(1, digits - 1), pid)) return false;  // no process has it
  if (pid == ::getpid()) return true;  // a process before this one had our number; we hold the lock
  return ::kill(pid, 0) != 0 && errno == ESRCH;
}

}  // namespace

bool stampOf(const std::string& path, FileStamp& out) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return false;
  out = stampFrom(st);
  return true;
}

bool stampOfOpen(int fd, FileStamp& out) {
  struct stat st;
  if (::fstat(fd, &st) != 0 || st.st_nlink == 0) return false;
  out = stampFrom(st);
  return true;
}

std::string temporaryPath(const std::string& path, int attempt) {
  std::string tmp = path + ".tmp." + std::to_string(::getpid());
  if (attempt > 0) tmp += "." + std::to_string(attempt);
  return tmp;
}

PendingFile::PendingFile(const std::string& path) : path_(path) { fd_ = createTemporary(path, tmp_, error_); }

PendingFile::~PendingFile() {
  if (fd_ < 0) return;
  ::close(fd_);
  ::unlink(tmp_.c_str());
}

bool PendingFile::fail(const std::string& what) { return drop(what + ": " + why(errno ? errno : EIO)); }

bool PendingFile::drop(const std::string& error) {
  error_ = error;
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  ::unlink(tmp_.c_str());
  return false;
}

bool PendingFile::write(std::string_view bytes) {
  if (fd_ < 0) return false;
  return writeAll(fd_, bytes) || fail("cannot write " + tmp_);
}

bool PendingFile::commit(FileStamp& written) {
  if (fd_ < 0) return false;
  struct stat st;
  if (::fsync(fd_) != 0) return fail("cannot sync " + tmp_);
  if (::fstat(fd_, &st) != 0) return fail("cannot stat " + tmp_);
  int closed = ::close(fd_);
  fd_ = -1;
  if (closed != 0) return fail("cannot write " + tmp_);
  // A link, a FIFO or a folder at the target is the player's, not ours to replace.
  struct stat there;
  if (::lstat(path_.c_str(), &there) == 0 && !S_ISREG(there.st_mode))
    return drop(path_ + " is not a regular file; it is left as it is");
  if (::rename(tmp_.c_str(), path_.c_str()) != 0) return fail("cannot replace " + path_);
  written = stampFrom(st);  // a rename keeps the inode, size and modification time
  return syncDirectory(path_, error_);
}

bool replaceFile(const std::string& path, std::string_view bytes, FileStamp& written, std::string& error) {
  std::lock_guard lock(replaceLock());
  PendingFile file(path);
  bool ok = file.write(bytes) && file.commit(written);
  if (!ok) error = file.error();
  return ok;
}

bool renameNoReplace(const std::string& from, const std::string& to) {
#ifdef RENAME_NOREPLACE
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
#endif
  // A filesystem without the no-replace rename: a hard link fails on an existing name just as well.
  if (::link(from.c_str(), to.c_str()) == 0) {
    ::unlink(from.c_str());
    return true;
  }
  if (errno != EMLINK && errno != EPERM && errno != ENOSYS) return false;
  // Nor hard links (the browser's files in memory, one thread): look first, then rename.
  struct stat st;
  if (::lstat(to.c_str(), &st) == 0) {
    errno = EEXIST;
    return false;
  }
  return ::rename(from.c_str(), to.c_str()) == 0;
}

void removeStaleTemporaries(const std::string& path) {
  std::lock_guard lock(replaceLock());
  fs::path target(path);
  fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
  const std::string base = target.filename().string();
  // The folder's own calls, not a path per entry: every start looks through the save folder.
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return;
  while (const dirent* e = ::readdir(dir)) {
    // Only plain files: a link planted at such a name is neither followed nor removed.
    struct stat st;
    if (staleTemporary(e->d_name, base) && ::fstatat(dirfd(dir), e->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISREG(st.st_mode))
      ::unlinkat(dirfd(dir), e->d_name, 0);
  }
  ::closedir(dir);
}

}  // namespace host
