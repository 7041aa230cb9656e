#pragma once
// Things that are not regular files, planted where a file belongs, for tests of the readers that must
// name them rather than wait on them or read them until memory runs out.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>

namespace testsupport {

struct Planted {
  const char* what;
  std::function<void(const std::filesystem::path&)> plant;
  const char* named;  ///< what an error says of it, after its name
};

inline const Planted kPlanted[] = {
    {"a FIFO", [](const std::filesystem::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); },
     "is a FIFO, not a regular file"},
    {"a link to /dev/zero", [](const std::filesystem::path& p) { std::filesystem::create_symlink("/dev/zero", p); },
     "is a device, not a regular file"},
    {"a folder", [](const std::filesystem::path& p) { std::filesystem::create_directories(p); },
     "is a folder, not a regular file"},
};

}  // namespace testsupport
