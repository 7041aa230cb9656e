/*
 * Converts float and double to and from text with snprintf, strtof and strtod, each direction
 * compiled only when its macro is set. The overloads in std just forward: writing goes through
 * write, which has shortest search for a text and copies it into the caller's range, and parsing
 * goes through read, which hands a terminated copy to the C library and maps the stop position
 * back.
 */
#include "host/compat.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <cctype>
#include <string>

#ifdef LLAVERO_COMPAT_TO_CHARS
namespace {

template <class T>
T readBack(const char* text) {
  // Parsing at T's own precision matters: 0.1f widened to double is not 0.1, so a float checked
  // with strtod would need many more digits than one.
  if constexpr (std::is_same_v<T, float>)
    return std::strtof(text, nullptr);
  else
    return std::strtod(text, nullptr);
}

constexpr int kEnough = 64;

/// The text of `value` in printf `style` ('f' or 'e') with the fewest digits that read back as `value`.
template <class T>
std::string shortest(T value, char style) {
  // A double has up to 309 digits before the point; with a sign, a point, 41 decimals and the
  // terminator that makes 353 of these 384 bytes.
  char buf[kEnough + 320];
  const char format[] = {'%', '.', '*', style, '\0'};
  for (int digits = 0;; ++digits) {
    std::snprintf(buf, sizeof buf, format, digits, static_cast<double>(value));
    if (readBack<T>(buf) == value || digits > 40) return buf;
  }
}

template <class T>
std::to_chars_result write(char* first, char* last, T value, std::chars_format format) {
  std::string text;
  // NaN equals nothing, itself included, so the search in shortest could never match it.
  if (std::isnan(value))
    text = std::signbit(value) ? "-nan" : "nan";
  else if (std::isinf(value))
    text = value < 0 ? "-inf" : "inf";
  else if (format == std::chars_format::fixed)
    text = shortest(value, 'f');
  else if (format == std::chars_format::scientific)
    text = shortest(value, 'e');
  else {
    // The shorter of the two, the plain decimal form on a tie.
    std::string fixed = shortest(value, 'f'), scientific = shortest(value, 'e');
    // 1000 stays fixed against 1e+03, while 1000000 becomes 1e+06.
    text = fixed.size() <= scientific.size() ? fixed : scientific;
  }
  // An exact fit is accepted, as no terminator is written.
  if (static_cast<std::ptrdiff_t>(text.size()) > last - first) return {last, std::errc::value_too_large};
  std::memcpy(first, text.data(), text.size());
  return {first + text.size(), std::errc{}};
}

}  // namespace

namespace std {
to_chars_result to_chars(char* first, char* last, float value) { return write(first, last, value, chars_format::general); }
to_chars_result to_chars(char* first, char* last, double value) { return write(first, last, value, chars_format::general); }
to_chars_result to_chars(char* first, char* last, float value, chars_format format) {
  return write(first, last, value, format);
}
to_chars_result to_chars(char* first, char* last, double value, chars_format format) {
  return write(first, last, value, format);
}
}  // namespace std
#endif

#ifdef LLAVERO_COMPAT_FROM_CHARS
namespace {

template <class T>
std::from_chars_result read(const char* first, const char* last, T& value) {
  // The standard form only: no leading space or plus sign, no hexadecimal.
  std::string text(first, static_cast<size_t>(std::min<std::ptrdiff_t>(last - first, 400)));
  size_t digits = !text.empty() && text[0] == '-' ? 1 : 0;
  if (text.empty() || text[0] == '+' || std::isspace(static_cast<unsigned char>(text[0])))
    return {first, std::errc::invalid_argument};
  // The C parser would take 0x10 as 16; here it gives 0 and stops at the x.
  if (text.compare(digits, 2, "0x") == 0 || text.compare(digits, 2, "0X") == 0) {
    value = digits ? -T(0) : T(0);  // the digit before the x is the whole number
    return {first + digits + 1, std::errc{}};
  }
  // The C parser sets errno on overflow but does not clear it, so an old ERANGE would reject a
  // good number.
  errno = 0;
  char* end = nullptr;
  T parsed;
  if constexpr (std::is_same_v<T, float>)
    parsed = std::strtof(text.c_str(), &end);
  else
    parsed = std::strtod(text.c_str(), &end);
  if (end == text.c_str()) return {first, std::errc::invalid_argument};
  const char* stop = first + (end - text.c_str());
  if (errno == ERANGE) return {stop, std::errc::result_out_of_range};
  value = parsed;
  return {stop, std::errc{}};
}

}  // namespace

namespace std {
from_chars_result from_chars(const char* first, const char* last, float& value) { return read(first, last, value); }
from_chars_result from_chars(const char* first, const char* last, double& value) { return read(first, last, value); }
}  // namespace std
#endif
