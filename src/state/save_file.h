#pragma once
// The save file on disk: read whole, and a damaged one kept aside. Writing goes through the host's
// storage service (host/storage.h). No host services, so the CLI and the tests use it directly.
#include <cstddef>
#include <string>

#include "host/storage.h"

namespace state {

/// A save file larger than this is not a save record; the reader stops instead of loading it.
inline constexpr size_t kMaxSaveFileBytes = 1 << 20;

using host::ReadResult;

/// Reads the whole save file at `path`; only a regular file is read (host::readRegularFile).
ReadResult readSaveFile(const std::string& path, std::string& out, std::string& error);

/// Where the `n`th damaged save file is kept aside: datos.dat.corrupt, then .corrupt.1, .corrupt.2, ...
std::string corruptPath(const std::string& path, int n = 0);

/// Moves a damaged save file to the first corruptPath() that is free, never over a file kept earlier;
/// `keptAs` is where it went.
bool keepAsideCorrupt(const std::string& path, std::string& keptAs, std::string& error);

}  // namespace state
