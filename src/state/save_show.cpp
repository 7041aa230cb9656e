/*
 * Turns a save file into JSON text. saveShow reads the bytes, decodes them into a DatosAGuardar
 * and only then prints, so a failed read or decode writes to `err` and leaves `out` untouched.
 * saveJson walks state::saveMembers() and formats each value by its type, floats through floatJson
 * and strings through stringJson.
 */
#include "state/save_show.h"

#include <cmath>
#include <cstdio>
#include <ostream>

#include "host/compat.h"
#include "state/nrbf.h"
#include "state/save_file.h"

namespace {

std::string floatJson(float f) {
  if (std::isfinite(f)) return host::shortestText(f);
  if (std::isinf(f)) return f > 0 ? "\"Infinity\"" : "\"-Infinity\"";
  uint32_t bits = std::bit_cast<uint32_t>(f);
  // JSON has no number for NaN, hence the quoted text. Only this exact pattern gets the short
  // form; the same NaN with its sign bit set prints as "NaN(0xffc00000)".
  if (bits == 0x7FC00000u) return "\"NaN\"";
  char buf[32];
  std::snprintf(buf, sizeof buf, "\"NaN(0x%08x)\"", static_cast<unsigned>(bits));
  return buf;
}

/// Length of the valid UTF-8 sequence at s[i], or 0 when it is not one.
size_t utf8Length(const std::string& s, size_t i) {
  auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char c = byte(i);
  // The lead byte fixes the length: 0xC3 gives 2, 0xE2 gives 3. Continuation bytes, the overlong
  // leads 0xC0 and 0xC1, and 0xF5 upward give 0.
  size_t n = c < 0x80 ? 1 : (c >= 0xC2 && c <= 0xDF) ? 2 : (c >= 0xE0 && c <= 0xEF) ? 3 : (c >= 0xF0 && c <= 0xF4) ? 4 : 0;
  if (n == 0 || i + n > s.size()) return 0;
  for (size_t k = 1; k < n; ++k)
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
  if (n == 3 && ((c == 0xE0 && byte(i + 1) < 0xA0) || (c == 0xED && byte(i + 1) > 0x9F))) return 0;  // overlong, surrogate
  if (n == 4 && ((c == 0xF0 && byte(i + 1) < 0x90) || (c == 0xF4 && byte(i + 1) > 0x8F))) return 0;  // overlong, > U+10FFFF
  return n;
}

/// A JSON string; bytes that are not UTF-8 become U+FFFD.
std::string stringJson(const std::string& s) {
  std::string o = "\"";
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    size_t n = utf8Length(s, i);
    if (n == 0) {
      o += "\\ufffd";
      ++i;
      continue;
    }
    if (c == '"' || c == '\\') {
      o += '\\';
      o += static_cast<char>(c);
    } else if (c < 0x20) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", c);
      o += buf;
    } else {
      o.append(s, i, n);
    }
    i += n;
  }
  return o + "\"";
}

}  // namespace

std::string saveJson(const DatosAGuardar& d) {
  std::string o = "{";
  bool first = true;
  for (const auto& m : state::saveMembers()) {
    o += first ? "\n  \"" : ",\n  \"";
    first = false;
    o += m.name;
    o += "\": ";
    switch (m.type) {
      case state::MemberType::Int32: o += std::to_string(d.*m.i); break;
      case state::MemberType::Boolean: o += d.*m.b ? "true" : "false"; break;
      case state::MemberType::Single: o += floatJson(d.*m.f); break;
      // An unset string prints as a bare null, which keeps it distinct from an empty one, printed
      // as "".
      case state::MemberType::String: o += d.*m.s ? stringJson(*(d.*m.s)) : "null"; break;
    }
  }
  return o + "\n}";
}

host::ExitCode saveShow(const std::string& path, std::ostream& out, std::ostream& err) {
  std::string bytes, error;
  switch (state::readSaveFile(path, bytes, error)) {
    case state::ReadResult::Missing:
      err << path << ": no such file\n";
      return host::ExitCode::failed;
    case state::ReadResult::Unreadable:
    case state::ReadResult::TooLarge:
      err << error << "\n";
      return host::ExitCode::failed;
    case state::ReadResult::Ok: break;
  }
  DatosAGuardar d;
  if (!state::decode(bytes, d, &error)) {
    err << path << ": not a save record: " << error << "\n";
    return host::ExitCode::failed;
  }
  out << saveJson(d) << "\n";
  return host::ExitCode::ok;
}
