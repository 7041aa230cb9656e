#include "state/save_file.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace state {

namespace {

constexpr int kMaxKeptFiles = 1000;

std::string why(int err) { return std::strerror(err); }

/// Renames `from` to `to` unless something is at `to` already (EEXIST then).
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
  if (::access(to.c_str(), F_OK) == 0) {
    errno = EEXIST;
    return false;
  }
  return std::rename(from.c_str(), to.c_str()) == 0;
}

}  // namespace

std::string corruptPath(const std::string& path, int n) {
  return path + ".corrupt" + (n > 0 ? "." + std::to_string(n) : "");
}

ReadResult readSaveFile(const std::string& path, std::string& out, std::string& error) {
  out.clear();
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) {
    if (errno == ENOENT || errno == ENOTDIR) return ReadResult::Missing;
    error = "cannot open " + path + ": " + why(errno);
    return ReadResult::Unreadable;
  }
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) {
    if (out.size() + n > kMaxSaveFileBytes) {
      std::fclose(f);
      error = path + " is larger than " + std::to_string(kMaxSaveFileBytes) + " bytes";
      return ReadResult::TooLarge;
    }
    out.append(buf, n);
  }
  bool failed = std::ferror(f);
  int err = errno;
  std::fclose(f);
  if (failed) {
    error = "cannot read " + path + ": " + why(err);
    return ReadResult::Unreadable;
  }
  return ReadResult::Ok;
}

bool keepAsideCorrupt(const std::string& path, std::string& keptAs, std::string& error) {
  for (int n = 0; n < kMaxKeptFiles; ++n) {
    keptAs = corruptPath(path, n);
    if (renameNoReplace(path, keptAs)) return true;
    if (errno != EEXIST) {
      error = "cannot move it to " + keptAs + ": " + why(errno);
      return false;
    }
  }
  error = "cannot move it aside: " + std::to_string(kMaxKeptFiles) + " damaged files are kept already";
  return false;
}

}  // namespace state
