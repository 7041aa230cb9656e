/*
 * Reads whole files as raw bytes and builds prefab paths.
 */
#include "host/content_files.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace host {

std::string readFile(const std::string& path, bool& ok) {
  std::ifstream in(path, std::ios::binary);
  // Settled before the read, so an empty file still counts as opened.
  ok = static_cast<bool>(in);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string prefabFile(const std::string& root, const std::string& name) {
  return (std::filesystem::path(root) / "prefabs" / (name + ".json")).string();
}

}  // namespace host
