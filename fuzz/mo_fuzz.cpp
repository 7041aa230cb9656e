// libFuzzer target of the catalog reader. Any input is refused with a one-line reason or read; what is
// read holds no more bytes of text than the input (overlapping strings are refused, never copied
// again and again), and a catalog written back from it reads the same.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "host/texts/mo_file.h"

namespace {

/// The catalog as msgfmt would write it (no hash table).
std::string written(const host::Catalog& c) {
  std::string out, strings;
  auto word = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>(v >> (8 * i));
  };
  uint32_t n = static_cast<uint32_t>(c.size()), sources = 28, translations = sources + 8 * n, at = translations + 8 * n;
  word(0x950412de), word(0), word(n), word(sources), word(translations), word(0), word(0);
  for (auto& [s, t] : c)
    word(static_cast<uint32_t>(s.size())), word(at + static_cast<uint32_t>(strings.size())), strings += s + '\0';
  for (auto& [s, t] : c)
    word(static_cast<uint32_t>(t.size())), word(at + static_cast<uint32_t>(strings.size())), strings += t + '\0';
  return out + strings;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  host::Catalog catalog;
  std::string error;
  if (!host::parseMo(bytes, catalog, error)) {
    if (error.empty() || error.find('\n') != std::string::npos || !catalog.empty()) std::abort();
    return 0;
  }
  size_t text = 0;
  for (auto& [source, translation] : catalog) {
    if (source.empty() || translation.empty()) std::abort();
    text += source.size() + translation.size();
  }
  if (text > size) std::abort();
  host::Catalog again;
  if (!host::parseMo(written(catalog), again, error) || again != catalog) std::abort();
  return 0;
}
