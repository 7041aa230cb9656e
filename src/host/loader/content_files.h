#pragma once
// Reading the content folder's files, shared by the loader, the content checks, the watcher and the
// window's art, sounds and video.
#include <cstddef>
#include <string>

namespace host {

/// The kinds of content file, each with the most bytes one may hold: a FIFO, a device or a huge file
/// planted in the content is refused by name, never waited on or read until memory runs out.
enum class ContentKind { Scene, Prefab, Layers, Catalog, Sprite, Sound, Music, Video };
size_t maxBytes(ContentKind kind);

/// Reads the whole content file at `path` (a link to a regular file is followed). False when it is
/// missing, is not a regular file or is over its kind's size, with `error` saying which in words to
/// follow the file's name ("is a FIFO, not a regular file"), which the caller gives as the content's.
bool readContentFile(const std::string& path, ContentKind kind, std::string& out, std::string& error);
/// Opens the content file at `path` (in the folder open as `folder`, or the current one) for reading,
/// with the same checks: the descriptor, or -1 and `error`.
int openContentFile(int folder, const std::string& path, ContentKind kind, std::string& error);
/// Where prefab `name` lives under the content root.
std::string prefabFile(const std::string& root, const std::string& name);
/// A prefab name that stays inside prefabs/: no separator, no "..".
bool plainName(const std::string& name);

/// Deepest nesting of lists and objects a content file may have; everything that walks a parsed file
/// can then recurse without running out of stack.
inline constexpr int kMaxJsonDepth = 100;
/// How deep lists and objects nest in a JSON text, counted without recursion (strings are skipped).
int jsonDepth(const std::string& text);

}  // namespace host
