#include "host/texts/outside_text.h"

#include <cstdint>

namespace host {

namespace {

/// The length of the well-formed UTF-8 sequence at the start of `s` (overlong forms, surrogates and
/// code points past U+10FFFF are not), or 0; `code` is its code point.
size_t sequence(std::string_view s, uint32_t& code) {
  auto byte = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
  unsigned char b = byte(0);
  size_t n = b < 0x80 ? 1 : (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : (b & 0xF8) == 0xF0 ? 4 : 0;
  if (n == 0 || n > s.size()) return 0;
  code = n == 1 ? b : b & (0x7F >> n);
  for (size_t i = 1; i < n; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return 0;
    code = code << 6 | (byte(i) & 0x3F);
  }
  constexpr uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < least[n] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return n;
}

}  // namespace

std::string outsideText(std::string_view bytes, size_t most) {
  std::string out;
  out.reserve(bytes.size() < most ? bytes.size() : most);
  size_t shown = 0;
  for (size_t at = 0; at < bytes.size(); ++shown) {
    if (shown == most) return out + "...";
    uint32_t code = 0;
    size_t n = sequence(bytes.substr(at), code);
    if (n && code >= 0x20 && code != 0x7F && !(code >= 0x80 && code <= 0x9F)) {
      out.append(bytes, at, n);
      at += n;
      continue;
    }
    // A control character, or bytes that are no character: each shown by its value.
    for (size_t i = 0; i < (n ? n : 1); ++i) {
      static constexpr char kHex[] = "0123456789abcdef";
      unsigned char b = static_cast<unsigned char>(bytes[at + i]);
      out += {'\\', 'x', kHex[b >> 4], kHex[b & 15]};
    }
    at += n ? n : 1;
  }
  return out;
}

}  // namespace host
