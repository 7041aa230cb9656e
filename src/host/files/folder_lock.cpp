/*
 * Takes one advisory lock per folder through a file in it and keeps the descriptor open for as
 * long as the lock is meant to last, since closing it is what releases the lock.
 */
#include "host/files/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "host/files/regular_file.h"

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
  struct stat st;
  // O_NOFOLLOW turns a link into ELOOP, a folder opened for writing gives EISDIR, and a socket
  // gives ENXIO.
  if (fd < 0 && (errno == ELOOP || errno == EISDIR || errno == ENXIO)) {
    error = path + (::lstat(path.c_str(), &st) == 0 ? std::string(" is ") + whatIsAt(st.st_mode) : " is") +
            ", not a regular file";
    return Result::Refused;
  }
  if (fd < 0) {
    error = "cannot open " + path + ": " + std::strerror(errno);
    return Result::Failed;
  }
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    error = path + " is " + whatIsAt(st.st_mode) + ", not a regular file";
    return Result::Refused;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // Kept before close(), which may change errno.
    int err = errno;
    ::close(fd);
    if (err == EWOULDBLOCK) return Result::Busy;
    error = "cannot lock " + path + ": " + std::strerror(err);
    return Result::Failed;
  }
  // The earlier lock goes only now, so a take() that fails leaves it held.
  if (fd_ >= 0) ::close(fd_);
  fd_ = fd;
  return Result::Held;
#endif
}

}  // namespace host
