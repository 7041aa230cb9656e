#pragma once
// Inside the loader: where in a file's text something is, as an editor counts it.
#include <string>
#include <string_view>

namespace host {

/// "line:column" of the byte at `offset` of `text`, both counted from 1, the column in characters
/// (a UTF-8 sequence is one).
std::string placeIn(std::string_view text, size_t offset);
/// The same for a pointer into `text`; "" when `at` is not in it.
std::string placeOf(std::string_view text, const char* at);

}  // namespace host
