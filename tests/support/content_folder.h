#pragma once
// A content folder of a test's own, copied from the shipped one, for tests that edit content.
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>

namespace testsupport {

/// Copies the shipped content's `parts` ("scenes", "layers.json", ...) into `root`.
inline void copyContent(const std::filesystem::path& root, std::initializer_list<const char*> parts) {
  std::filesystem::create_directories(root);
  for (const char* part : parts)
    std::filesystem::copy(std::filesystem::path(LLAVERO_SOURCE_ASSETS) / part, root / part,
                          std::filesystem::copy_options::recursive);
}

/// Writes `text` as the file `file` under `root`, making its folders.
inline void writeContent(const std::filesystem::path& root, const std::string& file, const std::string& text) {
  std::filesystem::create_directories((root / file).parent_path());
  std::ofstream(root / file) << text;
}

}  // namespace testsupport
