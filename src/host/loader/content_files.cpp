/*
 * Holds the limits and path rules that content readers share: a byte cap for each kind of file,
 * passed along whenever one is read or opened, a filter for prefab names, and a nesting count that
 * works on raw text, so it can run before parsing.
 */
#include "host/loader/content_files.h"

#include <algorithm>
#include <filesystem>

#include "host/files/regular_file.h"

namespace host {

size_t maxBytes(ContentKind kind) {
  constexpr size_t MiB = size_t{1} << 20;
  switch (kind) {
    case ContentKind::Scene: return 16 * MiB;  // the largest level is about 50 KB
    case ContentKind::Prefab: return 4 * MiB;
    // 65,536 bytes, the one cap below a MiB.
    case ContentKind::Layers: return 64 << 10;
    case ContentKind::Catalog: return 16 * MiB;
    case ContentKind::Sprite: return 64 * MiB;  // a backdrop's SVG or PNG
    case ContentKind::Sound: return 64 * MiB;   // decoded whole
    case ContentKind::Music: return 256 * MiB;  // streamed
    case ContentKind::Video: return 1024 * MiB;
  }
  return 0;
}

bool readContentFile(const std::string& path, ContentKind kind, std::string& out, std::string& error) {
  ReadResult r = readRegular(path, maxBytes(kind), AtLink::Follow, out, error);
  // Only a missing file gets its wording here; after other failures `error` stays as readRegular
  // left it.
  if (r == ReadResult::Missing) error = "is missing";
  return r == ReadResult::Ok;
}

int openContentFile(int folder, const std::string& path, ContentKind kind, std::string& error) {
  ReadResult r = ReadResult::Ok;
  int fd = openRegular(folder, path, maxBytes(kind), AtLink::Follow, r, error);
  if (r == ReadResult::Missing) error = "is missing";
  return fd;
}

// prefabFile joins a name into a path unchecked, so names taken from content must pass here first;
// "a..b" is refused too.
bool plainName(const std::string& name) {
  return !name.empty() && name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
         name.find("..") == std::string::npos;
}

int jsonDepth(const std::string& text) {
  int depth = 0, deepest = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (inString) {
      // Steps over the escaped character, so that an escaped quote does not end the string.
      if (c == '\\') ++i;
      else if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      // For {"a":[1,"]"]} this reaches 2: the bracket inside the string is not counted.
      deepest = std::max(deepest, ++depth);
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return deepest;
}

std::string prefabFile(const std::string& root, const std::string& name) {
  return (std::filesystem::path(root) / "prefabs" / (name + ".json")).string();
}

}  // namespace host
