#pragma once
// Reading files only when they are regular files: a FIFO, a device or a folder at the name is never
// waited on or read, and what was opened is what is checked. The game's own files (the save, the
// settings) refuse a link at their name too; content files may be links to files. The save's reader,
// readRegularFile, is the game's too (host/storage.h).
#include <string>

#include "host/storage.h"

namespace host {

/// Whether a link at the file's own name is followed (content a designer links in) or refused (the
/// game's own files, which are written over).
enum class AtLink { Refuse, Follow };

/// Opens `path` (below the folder open as `folder`, or the current one) for reading without blocking,
/// and keeps it only when it is a regular file of at most `maxBytes`: the descriptor, or -1 with
/// `result` saying how and `error` why, as words to follow the file's name ("is a FIFO, not a regular
/// file").
int openRegular(int folder, const std::string& path, size_t maxBytes, AtLink links, ReadResult& result,
                std::string& error);

/// Reads the whole regular file at `path` (as openRegular), sized from the file so it is read in place.
ReadResult readRegular(const std::string& path, size_t maxBytes, AtLink links, std::string& out, std::string& error);

/// What a file of `mode` (a stat's st_mode) is, for a message: "a FIFO", "a device", "a folder", ...
const char* whatIsAt(unsigned mode);

/// Whether something other than a regular file sits at `path` (a link, a FIFO, a device, a folder).
bool notARegularFile(const std::string& path);

/// Whether `a` and `b` name one file: the same device and inode where both exist, otherwise the same
/// path once made absolute and normalised (links in the folders above resolved).
bool sameFile(const std::string& a, const std::string& b);

}  // namespace host
