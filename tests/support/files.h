#pragma once
// Whole files, for tests that compare what was written or read a committed script.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace testsupport {

/// The whole file; empty when it cannot be read.
inline std::string readFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace testsupport
