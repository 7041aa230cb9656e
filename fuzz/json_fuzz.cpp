// libFuzzer target of the loader's quick JSON reader against the JSON library: every text the reader
// takes, the library takes too, to the same value written the same way. (The rare texts the reader
// leaves to the library are read by the library itself.)
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

#include "host/loader/content_files.h"
#include "host/loader/json_value.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  host::JsonStore store;
  host::JsonValue value;
  if (!host::readJson(text, host::kMaxJsonDepth, store, value)) return 0;
  nlohmann::json library = nlohmann::json::parse(text, nullptr, false);
  if (library.is_discarded() || value.toLibrary() != library || value.dump() != library.dump()) std::abort();
  return 0;
}
