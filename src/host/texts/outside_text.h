#pragma once
// Bytes that come from outside the game (a settings line, a script's line, a name in a content file)
// as a message may quote them: a terminal shown the message is never sent an escape sequence, and one
// huge value does not become a huge message.
#include <cstddef>
#include <string>
#include <string_view>

namespace host {

/// How many characters of an outside value a message quotes.
inline constexpr size_t kMostQuoted = 80;
/// How many characters of a whole message are shown: the bound on a message whose quotes were missed.
inline constexpr size_t kMostShown = 2000;

/// `bytes` made safe to print: control characters (C0, DEL and C1) and bytes that are not UTF-8 are
/// written as \xNN, and past `most` characters the rest is cut, with "..." in its place. Text that is
/// already safe comes back as it was, so quoting twice changes nothing.
std::string outsideText(std::string_view bytes, size_t most = kMostQuoted);

}  // namespace host
