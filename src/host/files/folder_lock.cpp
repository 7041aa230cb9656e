/*
 * Claims a folder through an exclusive flock on a file inside it, without waiting when it is
 * taken. The open descriptor is the claim, held in fd_ until destruction; the lock file stays
 * behind.
 */
#include "host/files/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace host {

FolderLock::~FolderLock() {
  if (fd_ >= 0) ::close(fd_);  // closing lets go of the lock
}

FolderLock::Result FolderLock::take(const std::string& folder, std::string& error) {
#ifdef __EMSCRIPTEN__
  (void)folder;
  (void)error;
  return Result::Held;
#else
  const std::string path = folder + "/" + kLockFile;
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = "cannot open " + path + ": " + std::strerror(errno);
    return Result::Failed;
  }
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    error = path + " is not a regular file";
    return Result::Failed;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // Saved first, because close may change errno.
    int err = errno;
    ::close(fd);
    if (err == EWOULDBLOCK) return Result::Busy;
    error = "cannot lock " + path + ": " + std::strerror(err);
    return Result::Failed;
  }
  // The earlier lock goes only once the new one is held, so a failed take leaves it in force.
  if (fd_ >= 0) ::close(fd_);
  fd_ = fd;
  return Result::Held;
#endif
}

}  // namespace host
