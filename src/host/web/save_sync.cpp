#include "host/web/save_sync.h"

#include <emscripten.h>

// page/pre.js: the folder is mounted and read back before the game starts.
EM_JS(void, llavero_save_persist, (), { Module.llaveroSave.persist(); });

namespace host::web {

SaveSync::SaveSync(std::string saveFile) : file_(std::move(saveFile)), last_(look()) {}

SaveSync::Stamp SaveSync::look() const {
  std::error_code ec;
  Stamp s;
  s.exists = std::filesystem::is_regular_file(file_, ec);
  if (!s.exists) return s;
  s.size = std::filesystem::file_size(file_, ec);
  s.written = std::filesystem::last_write_time(file_, ec);
  return s;
}

void SaveSync::check() {
  Stamp now = look();
  if (now == last_) return;
  last_ = now;
  llavero_save_persist();
}

}  // namespace host::web
