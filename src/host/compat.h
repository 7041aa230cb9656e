#pragma once
// C++20 library pieces that the browser build's older standard library lacks: coroutines under their
// standard names, std::bit_cast, and std::to_chars / std::from_chars for float and double; and
// whether threads can be started. With a library that has them this header only includes the
// standard headers (and the one helper over to_chars that everything writing numbers shares).
#include <charconv>
#include <cstring>
#include <string>
#include <type_traits>
#include <version>

#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif

#include <bit>
#ifndef __cpp_lib_bit_cast
namespace std {
template <class To, class From>
  requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> && is_trivially_copyable_v<From>)
To bit_cast(const From& from) noexcept {
  To to;
  memcpy(&to, &from, sizeof(To));
  return to;
}
}  // namespace std
#endif

namespace host {
/// Whether std::thread can start a thread here: the browser build has none, so work meant for a
/// worker runs in the caller.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kThreads = false;
#else
inline constexpr bool kThreads = true;
#endif
}  // namespace host

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
#define LLAVERO_COMPAT_TO_CHARS 1
namespace std {
// The shortest text that reads back as the same value, as the standard overloads promise.
to_chars_result to_chars(char* first, char* last, float value);
to_chars_result to_chars(char* first, char* last, double value);
to_chars_result to_chars(char* first, char* last, float value, chars_format format);
to_chars_result to_chars(char* first, char* last, double value, chars_format format);
}  // namespace std
#endif

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 200000
#define LLAVERO_COMPAT_FROM_CHARS 1
namespace std {
from_chars_result from_chars(const char* first, const char* last, float& value);
from_chars_result from_chars(const char* first, const char* last, double& value);
}  // namespace std
#endif

namespace host {
/// The shortest text that reads back as `value`.
template <class T>
  requires std::is_floating_point_v<T>
std::string shortestText(T value) {
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, value);
  return std::string(buf, r.ptr);
}
}  // namespace host
