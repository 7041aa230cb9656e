#pragma once
// Reading the content folder's files, shared by the loader and the content checks.
#include <string>

namespace host {

/// The whole file; `ok` is false when it cannot be opened.
std::string readFile(const std::string& path, bool& ok);
/// Where prefab `name` lives under the content root.
std::string prefabFile(const std::string& root, const std::string& name);

}  // namespace host
