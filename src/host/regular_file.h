#pragma once
// Reading the game's own files (the save, the settings) only when they are regular files: a FIFO, a
// device or a link planted at the name is neither waited on nor followed, and is left where it is.
#include <cstddef>
#include <string>

namespace host {

enum class ReadResult {
  Ok,          ///< `out` holds the whole file
  Missing,     ///< nothing at the path
  Unreadable,  ///< something is there but cannot be read as a file (permission, I/O error, not a regular
               ///< file); `error` says why
  TooLarge,    ///< the file holds more than the reader's cap
};

/// Reads the whole regular file at `path`, up to `maxBytes`. The open never blocks and never follows a
/// link at the last name.
ReadResult readRegularFile(const std::string& path, size_t maxBytes, std::string& out, std::string& error);

/// Whether something other than a regular file sits at `path` (a link, a FIFO, a device, a folder).
bool notARegularFile(const std::string& path);

/// Whether `a` and `b` name one file: the same device and inode where both exist, otherwise the same
/// path once made absolute and normalised (links in the folders above resolved).
bool sameFile(const std::string& a, const std::string& b);

}  // namespace host
