#pragma once
// The name a scene file declares, read without parsing the rest of the file: the start-up index
// needs only that, and a large scene must not slow every start.
#include <string>

namespace host {

enum class DeclaredName {
  Found,      ///< `name` holds the value of the top-level "scene" key
  Missing,    ///< the file is an object (or other JSON value) without a string "scene"
  Malformed,   ///< the file is not JSON as far as it was read, or a read failed part way
  Unreadable,  ///< not a regular file, or one over a scene's size (`name` then says which)
};

/// Reads the file up to its top-level "scene" key. What follows the name is not checked here: the
/// loader and `llavero check` parse the whole file. The file is opened as every content file is
/// (host/loader/content_files.h), so a FIFO or a device there is named, never waited on.
DeclaredName readDeclaredName(const std::string& path, std::string& name);
/// The same for `path` taken from the folder open as `folder`.
DeclaredName readDeclaredName(int folder, const std::string& path, std::string& name);

}  // namespace host
