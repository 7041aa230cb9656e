#pragma once
// Where the host's log lines go in a process of the game: standard error, as "level: text".
#include <iosfwd>

namespace host {
class Host;
}

/// Sends the host's warnings and errors (with `verbose`, its info lines too) to `err`, as a window run does.
void logTo(host::Host& host, bool verbose, std::ostream& err);
