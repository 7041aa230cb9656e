#include "host/web/save_sync.h"

#include <emscripten.h>

#include "host/services.h"

// page/pre.js: the folder is mounted and read back before the game starts.
EM_JS(void, llavero_save_persist, (), { Module.llaveroSave.persist(); });

namespace host::web {

void SaveSync::check(const Storage& storage) {
  long writes = storage.writes();
  if (writes == seen_) return;
  seen_ = writes;
  persist();
}

void SaveSync::persist() { llavero_save_persist(); }

}  // namespace host::web
