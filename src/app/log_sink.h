#pragma once
// Where the host's log lines go in a process of the game: standard error, as "level: text".
#include <functional>
#include <iosfwd>
#include <map>
#include <string>
#include <utility>

#include "host/services.h"

namespace host {
class Host;
}

/// Writes log lines, folding a line repeated within a second into one count: a behaviour that logs
/// each frame (an indicator's value) would otherwise bury every other line. The first of a second is
/// written at once, the rest once the second is over ("info: 0 (×120 in the last second)"), and
/// what is still counting when the folder goes.
class RepeatFolder {
 public:
  /// `now` tells seconds on any steady clock.
  RepeatFolder(std::ostream& err, std::function<double()> now);
  ~RepeatFolder();
  RepeatFolder(const RepeatFolder&) = delete;
  RepeatFolder& operator=(const RepeatFolder&) = delete;
  void write(const host::Log::Line& line);

 private:
  struct Count {
    double since = 0;  ///< when this second of the line began
    int seen = 0;      ///< how often in it, the written first one included
    bool first = true;  ///< this second's first was written as itself
  };
  void close(const std::pair<host::LogLevel, std::string>& line, const Count& count, const char* span);

  std::ostream& err_;
  std::function<double()> now_;
  std::map<std::pair<host::LogLevel, std::string>, Count> open_;
};

/// Sends the host's warnings and errors (with `verbose`, its info lines too) to `err`, as a window
/// run does, through a RepeatFolder on the real clock. The host's own list keeps every line.
void logTo(host::Host& host, bool verbose, std::ostream& err);
