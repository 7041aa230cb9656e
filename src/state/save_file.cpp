/*
 * Reads the save file under a size cap and moves a damaged one to a numbered name beside it. The
 * no-replace rename itself decides whether a name is free, so no separate existence check can go
 * stale.
 */
#include "state/save_file.h"

#include <cerrno>
#include <cstring>

#include "host/storage.h"

namespace state {

namespace {

constexpr int kMaxKeptFiles = 1000;

std::string why(int err) { return std::strerror(err); }

}  // namespace

std::string corruptPath(const std::string& path, int n) {
  return path + ".corrupt" + (n > 0 ? "." + std::to_string(n) : "");
}

ReadResult readSaveFile(const std::string& path, std::string& out, std::string& error) {
  return host::readRegularFile(path, kMaxSaveFileBytes, out, error);
}

bool keepAsideCorrupt(const std::string& path, std::string& keptAs, std::string& error) {
  for (int n = 0; n < kMaxKeptFiles; ++n) {
    keptAs = corruptPath(path, n);
    if (host::renameNoReplace(path, keptAs)) return true;
    // Only a taken name moves on to the next number; another error ends the search.
    if (errno != EEXIST) {
      error = "cannot move it to " + keptAs + ": " + why(errno);
      return false;
    }
  }
  error = "cannot move it aside: " + std::to_string(kMaxKeptFiles) + " damaged files are kept already";
  return false;
}

}  // namespace state
