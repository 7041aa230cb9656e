#pragma once
// The save file on disk: read whole, written by an atomic replace. No host types, so the benchmark, the
// CLI and the tests use it directly.
#include <cstddef>
#include <string>
#include <string_view>

namespace state {

/// A save file larger than this is not a save record; the reader stops instead of loading it.
inline constexpr size_t kMaxSaveFileBytes = 1 << 20;

enum class ReadResult {
  Ok,       ///< `out` holds the whole file
  Missing,  ///< no file at the path (first run)
  Failed,   ///< the file exists but could not be read whole; `error` says why
};

/// Reads the whole file at `path`.
ReadResult readSaveFile(const std::string& path, std::string& out, std::string& error);

/// The temporary file beside `path` that an atomic write fills before renaming it over `path`.
std::string temporaryPath(const std::string& path);
/// Where an unreadable save file is kept aside.
std::string corruptPath(const std::string& path);

/// Writes `bytes` to temporaryPath(path) with one write, closes it and renames it over `path`, so the
/// file at `path` is always a whole old or a whole new content. Creates the missing parent directory. No
/// fsync. On failure removes the temporary file, leaves `path` untouched and returns false with a reason.
bool writeSaveFileAtomically(const std::string& path, std::string_view bytes, std::string& error);

/// The old plain write: truncate `path` and write `bytes` into it. Kept as the benchmark's baseline.
bool writeSaveFileInPlace(const std::string& path, std::string_view bytes, std::string& error);

/// Moves an unreadable save file to corruptPath(path), replacing an older one.
bool keepAsideCorrupt(const std::string& path, std::string& error);

}  // namespace state
