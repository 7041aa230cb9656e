#pragma once
// The save folder in the browser lives in memory and is copied to the browser's IndexedDB storage.
// The copy is made after the save file really changed (a new size or write time), not every frame.
#include <cstdint>
#include <filesystem>
#include <string>

namespace host::web {

class SaveSync {
 public:
  explicit SaveSync(std::string saveFile);
  /// Starts a copy to persistent storage when the save file changed since the last look.
  void check();

 private:
  struct Stamp {
    std::uintmax_t size = 0;
    std::filesystem::file_time_type written{};
    bool exists = false;
    bool operator==(const Stamp&) const = default;
  };
  Stamp look() const;

  std::string file_;
  Stamp last_;
};

}  // namespace host::web
