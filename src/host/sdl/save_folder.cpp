#include "host/sdl/save_folder.h"

#include <filesystem>

#include "host/services.h"

namespace fs = std::filesystem;

namespace host::sdl {

void moveOldSaves(const std::string& folder, Log& log) {
  const fs::path old = fs::path(folder) / kOldSaveFolder;
  std::error_code ec;
  if (!fs::is_directory(old, ec)) return;
  for (const auto& entry : fs::directory_iterator(old, ec)) {
    if (!entry.is_regular_file(ec)) continue;
    fs::path to = fs::path(folder) / entry.path().filename();
    if (fs::exists(to, ec)) {
      log.warning("kept " + entry.path().string() + " where it is: " + to.string() + " exists");
      continue;
    }
    fs::rename(entry.path(), to, ec);
    if (ec)
      log.warning("cannot move " + entry.path().string() + " to " + to.string() + ": " + ec.message());
    else
      log.info("moved " + entry.path().string() + " to " + to.string());
  }
  fs::remove(old, ec);  // only when it is empty now
}

}  // namespace host::sdl
