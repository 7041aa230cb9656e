#pragma once
// Reading the game's own files (the save, the settings) only when they are regular files: a FIFO, a
// device or a link planted at the name is neither waited on nor followed, and is left where it is.
// The reader itself, readRegularFile, is the game's too (host/storage.h).
#include <string>

#include "host/storage.h"

namespace host {

/// Whether something other than a regular file sits at `path` (a link, a FIFO, a device, a folder).
bool notARegularFile(const std::string& path);

/// Whether `a` and `b` name one file: the same device and inode where both exist, otherwise the same
/// path once made absolute and normalised (links in the folders above resolved).
bool sameFile(const std::string& a, const std::string& b);

}  // namespace host
