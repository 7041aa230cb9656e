#pragma once
// The command line of the game: play in a window, run headless with a script, check content, list
// classes and scenes, show a save file.
#include <iosfwd>
#include <string>
#include <vector>

/// Runs the command line; returns the process exit code: 0 fine, 1 a failed expectation (or classes
/// that no scene uses), 2 bad arguments, a bad script or bad content.
int runCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
