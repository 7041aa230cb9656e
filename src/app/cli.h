#pragma once
// The command line of the game: play in a window, run headless with a script, check content, list
// classes and scenes, show a save file.
#include <iosfwd>
#include <string>
#include <vector>

namespace host {
class Host;
}

/// Runs the command line; returns the process exit code: 0 fine, 1 a failed expectation (or classes
/// that no scene uses), 2 bad arguments, a bad script or bad content.
int runCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

/// Sends the host's warnings and errors (with `verbose`, its info lines too) to `err`, as a window run does.
void logTo(host::Host& host, bool verbose, std::ostream& err);
