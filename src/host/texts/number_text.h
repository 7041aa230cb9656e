#pragma once
#include <charconv>
#include <cmath>
#include <string_view>
#include <type_traits>

#include "host/compat.h"

namespace host {

/// `text`, read whole, as a finite number of type T: false when something is left over, the number
/// does not fit T, or it is infinite or not a number.
template <class T>
bool readNumber(std::string_view text, T& out) {
  auto r = std::from_chars(text.data(), text.data() + text.size(), out);
  if (r.ec != std::errc() || r.ptr != text.data() + text.size()) return false;
  if constexpr (std::is_floating_point_v<T>) return std::isfinite(out);
  return true;
}

}  // namespace host
