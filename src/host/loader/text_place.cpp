/*
 * Validates a pointer, turns it into an offset, then scans the text from its start to count lines
 * and columns.
 */
#include "host/loader/text_place.h"

#include <algorithm>
#include <functional>

namespace host {

std::string placeIn(std::string_view text, size_t offset) {
  offset = std::min(offset, text.size());
  size_t line = 1, column = 1;
  for (size_t i = 0; i < offset; ++i) {
    // UTF-8 continuation bytes (10xxxxxx) add no column: in "é\nab", offset 4 gives "2:2".
    if (text[i] == '\n') line++, column = 1;
    else if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) ++column;
  }
  return std::to_string(line) + ":" + std::to_string(column);
}

std::string placeOf(std::string_view text, const char* at) {
  // Compared as addresses the standard orders, since `at` may point anywhere.
  std::less_equal<const char*> le;
  // The one-past-the-end pointer passes, so the end of the text has a place too.
  if (!at || text.empty() || !le(text.data(), at) || !le(at, text.data() + text.size())) return "";
  return placeIn(text, static_cast<size_t>(at - text.data()));
}

}  // namespace host
