/*
 * Opens a path without waiting on it or following a final link, checks the type on the open
 * descriptor and reads up to a limit, while the two predicates compare or inspect paths without
 * opening them.
 */
#include "host/files/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace host {

namespace fs = std::filesystem;

ReadResult readRegularFile(const std::string& path, size_t maxBytes, std::string& out, std::string& error) {
  out.clear();
  // O_NONBLOCK keeps a FIFO with no writer from holding up the open. O_NOFOLLOW refuses a link
  // only as the last component, with ELOOP.
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT || errno == ENOTDIR) return ReadResult::Missing;
    error =
        errno == ELOOP ? path + " is a link, not a regular file" : "cannot open " + path + ": " + std::strerror(errno);
    return ReadResult::Unreadable;
  }
  struct stat st;
  ReadResult result = ReadResult::Ok;
  // Asking the descriptor, not the path, means the file checked is the one read.
  if (::fstat(fd, &st) != 0) {
    error = "cannot read " + path + ": " + std::strerror(errno);
    result = ReadResult::Unreadable;
  } else if (!S_ISREG(st.st_mode)) {
    error = path + " is not a regular file";
    result = ReadResult::Unreadable;
  }
  char buf[4096];
  while (result == ReadResult::Ok) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = "cannot read " + path + ": " + std::strerror(errno);
      result = ReadResult::Unreadable;
    } else if (n == 0) {
      break;
    } else if (out.size() + static_cast<size_t>(n) > maxBytes) {
      // With a limit of 10, a file of 10 bytes is Ok and an 11th ends the read.
      error = path + " is larger than " + std::to_string(maxBytes) + " bytes";
      result = ReadResult::TooLarge;
    } else {
      out.append(buf, static_cast<size_t>(n));
    }
  }
  ::close(fd);
  if (result != ReadResult::Ok) out.clear();
  return result;
}

bool notARegularFile(const std::string& path) {
  struct stat st;
  // A missing path answers false, so a new file can be created there.
  return ::lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode);
}

bool sameFile(const std::string& a, const std::string& b) {
  struct stat sa, sb;
  if (::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0)
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
  std::error_code ec1, ec2;
  fs::path pa = fs::weakly_canonical(fs::absolute(a, ec1), ec1), pb = fs::weakly_canonical(fs::absolute(b, ec2), ec2);
  return !ec1 && !ec2 && pa == pb;
}

}  // namespace host
