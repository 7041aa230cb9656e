/*
 * Opens and reads files on the condition that they are regular and within a size cap. openRegular
 * makes the checks on the descriptor it returns, readRegular reads through that descriptor, and
 * readRegularFile adds the refusal of links and the path in the message. The remaining functions
 * answer questions about paths without reading any content.
 */
#include "host/files/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>

namespace host {

namespace fs = std::filesystem;

const char* whatIsAt(unsigned mode) {
  if (S_ISREG(mode)) return "a regular file";
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISLNK(mode)) return "a link";
  return "something else";
}

int openRegular(int folder, const std::string& path, size_t maxBytes, AtLink links, ReadResult& result,
                std::string& error) {
  // Without O_NONBLOCK, opening a FIFO for reading would wait until something opens it for
  // writing.
  int flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC | (links == AtLink::Refuse ? O_NOFOLLOW : 0);
  int fd = ::openat(folder, path.c_str(), flags);
  if (fd < 0) {
    // ENOTDIR, a plain file where a parent folder should be, counts as missing too.
    result = errno == ENOENT || errno == ENOTDIR ? ReadResult::Missing : ReadResult::Unreadable;
    if (errno == ELOOP && links == AtLink::Refuse) error = "is a link, not a regular file";
    else error = std::string("cannot be opened: ") + std::strerror(errno);
    return -1;
  }
  // Asked of the descriptor, not the path, so a file swapped in at the name after the open cannot
  // pass for the checked one.
  struct stat st;
  if (::fstat(fd, &st) != 0) {
    result = ReadResult::Unreadable;
    error = std::string("cannot be read: ") + std::strerror(errno);
  } else if (!S_ISREG(st.st_mode)) {
    result = ReadResult::Unreadable;
    error = std::string("is ") + whatIsAt(st.st_mode) + ", not a regular file";
  } else if (static_cast<uintmax_t>(st.st_size) > maxBytes) {
    result = ReadResult::TooLarge;
    error = "is larger than " + std::to_string(maxBytes) + " bytes";
  } else {
    result = ReadResult::Ok;
    return fd;
  }
  ::close(fd);
  return -1;
}

ReadResult readRegular(const std::string& path, size_t maxBytes, AtLink links, std::string& out, std::string& error) {
  out.clear();
  ReadResult result = ReadResult::Ok;
  int fd = openRegular(AT_FDCWD, path, maxBytes, links, result, error);
  if (fd < 0) return result;
  // Sized from the file (plus the byte of the read that sees its end): a scene is read at every start,
  // and growing copies of it cost more than reading. A file that grows while read stops at the cap.
  struct stat st {};
  // A file of 10 bytes gets 11: the first read returns 10, the second still has room and returns 0
  // for the end. Without the spare byte the full buffer would be doubled first.
  out.resize(::fstat(fd, &st) == 0 ? static_cast<size_t>(st.st_size) + 1 : 4096);
  size_t have = 0;
  for (;;) {
    if (have == out.size()) {
      if (have > maxBytes) break;
      // One byte over the cap is enough to prove the file too large: with a cap of 100 the buffer
      // stops growing at 101.
      out.resize(std::min(out.size() * 2, maxBytes + 1));
    }
    ssize_t n = ::read(fd, out.data() + have, out.size() - have);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = std::string("cannot be read: ") + std::strerror(errno);
      result = ReadResult::Unreadable;
      break;
    }
    if (n == 0) break;
    have += static_cast<size_t>(n);
  }
  ::close(fd);
  if (result == ReadResult::Ok && have > maxBytes) {
    error = "is larger than " + std::to_string(maxBytes) + " bytes";
    result = ReadResult::TooLarge;
  }
  // Cuts off the unused tail; after a failure no partial content is left in `out`.
  out.resize(result == ReadResult::Ok ? have : 0);
  return result;
}

ReadResult readRegularFile(const std::string& path, size_t maxBytes, std::string& out, std::string& error) {
  ReadResult r = readRegular(path, maxBytes, AtLink::Refuse, out, error);
  // A missing file is an ordinary outcome, so its error stays without the path.
  if (r != ReadResult::Ok && r != ReadResult::Missing) error = path + " " + error;
  return r;
}

// False also when nothing is there or lstat fails.
bool notARegularFile(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode);
}

bool sameFile(const std::string& a, const std::string& b) {
  struct stat sa, sb;
  if (::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0)
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
  // At least one of the two cannot be found; weakly_canonical accepts a path whose last parts do
  // not exist yet.
  std::error_code ec1, ec2;
  fs::path pa = fs::weakly_canonical(fs::absolute(a, ec1), ec1), pb = fs::weakly_canonical(fs::absolute(b, ec2), ec2);
  return !ec1 && !ec2 && pa == pb;
}

}  // namespace host
