#pragma once
// Reading the content folder's files, shared by the loader and the content checks.
#include <string>

namespace host {

/// The whole file; `ok` is false when it cannot be opened.
std::string readFile(const std::string& path, bool& ok);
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
