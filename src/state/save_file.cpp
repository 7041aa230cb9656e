#include "state/save_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace state {

namespace fs = std::filesystem;

namespace {

std::string why(int err) { return std::strerror(err); }

/// Opens for writing; creates the missing parent directory once and tries again.
std::FILE* openForWrite(const std::string& path, std::string& error) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f && errno == ENOENT) {
    fs::path dir = fs::path(path).parent_path();
    std::error_code ec;
    if (!dir.empty() && !fs::exists(dir, ec)) {
      fs::create_directories(dir, ec);
      if (ec) {
        error = "cannot create the data directory " + dir.string() + ": " + ec.message();
        return nullptr;
      }
      f = std::fopen(path.c_str(), "wb");
    } else {
      errno = ENOENT;
    }
  }
  if (!f) {
    error = "cannot create " + path + ": " + why(errno);
    return nullptr;
  }
  std::setvbuf(f, nullptr, _IONBF, 0);  // the record goes out in one write
  return f;
}

/// Writes and closes; false with a reason when either fails.
bool writeAndClose(std::FILE* f, const std::string& path, std::string_view bytes, std::string& error) {
  size_t n = bytes.empty() ? 0 : std::fwrite(bytes.data(), 1, bytes.size(), f);
  int writeErr = errno;
  bool ok = n == bytes.size();
  if (std::fclose(f) != 0 && ok) {
    ok = false;
    writeErr = errno;
  }
  if (!ok) error = "cannot write " + path + ": " + why(writeErr);
  return ok;
}

}  // namespace

std::string temporaryPath(const std::string& path) { return path + ".tmp"; }
std::string corruptPath(const std::string& path) { return path + ".corrupt"; }

ReadResult readSaveFile(const std::string& path, std::string& out, std::string& error) {
  out.clear();
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) {
    if (errno == ENOENT || errno == ENOTDIR) return ReadResult::Missing;
    error = "cannot open " + path + ": " + why(errno);
    return ReadResult::Failed;
  }
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) {
    if (out.size() + n > kMaxSaveFileBytes) {
      std::fclose(f);
      error = path + " is larger than " + std::to_string(kMaxSaveFileBytes) + " bytes";
      return ReadResult::Failed;
    }
    out.append(buf, n);
  }
  bool failed = std::ferror(f);
  int err = errno;
  std::fclose(f);
  if (failed) {
    error = "cannot read " + path + ": " + why(err);
    return ReadResult::Failed;
  }
  return ReadResult::Ok;
}

bool writeSaveFileAtomically(const std::string& path, std::string_view bytes, std::string& error) {
  const std::string tmp = temporaryPath(path);
  std::FILE* f = openForWrite(tmp, error);
  if (!f) return false;
  std::error_code ec;
  if (!writeAndClose(f, tmp, bytes, error)) {
    fs::remove(tmp, ec);
    return false;
  }
  fs::rename(tmp, path, ec);
  if (ec) {
    error = "cannot replace " + path + ": " + ec.message();
    fs::remove(tmp, ec);
    return false;
  }
  return true;
}

bool writeSaveFileInPlace(const std::string& path, std::string_view bytes, std::string& error) {
  std::FILE* f = openForWrite(path, error);
  return f && writeAndClose(f, path, bytes, error);
}

bool keepAsideCorrupt(const std::string& path, std::string& error) {
  std::error_code ec;
  fs::rename(path, corruptPath(path), ec);
  if (ec) error = "cannot move it to " + corruptPath(path) + ": " + ec.message();
  return !ec;
}

}  // namespace state
