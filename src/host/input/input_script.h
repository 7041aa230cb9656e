#pragma once
// Input scripts: one event a line, at a time in seconds since the run began (unscaled, so a paused
// game can still be resumed by a script).
//
//   1.5 press D          2.0 release D        2.0 tap Space        (keys as the window names
//   2.1 press Left Shift                                          them, through the key map)
//   2.2 tap pad:a        2.3 press pad:dpdown 2.4 release pad:dpdown  (pad buttons by SDL's names)
//                                               keys and pad buttons drive menus as in a window
//   3.0 click pause      3.0 hold right       3.5 release right
//   4.0 tilt -0.6        5.0 ad finished      6.0 touch player Enemigo
//   6.5 slider intan 80  7.0 expect vidas 4   7.0 expect scene WN1
//   7.5 expect player.shown true               8.0 expect player.Movimiento1.pig true
//   8.5 expect intan.value 80                  (also OBJECT.active, .x, .y, .image, .text, .flipX,
//                                               and an animator flag: OBJECT.correr)
//   8.6 expect contador.text 35                a text is compared exactly; other values as numbers
//                                               when both sides are numbers
//   9.0 await scene continue 60                waits (at most 60 s) until it holds; later lines
//                                               count from that moment
//
// Blank lines and lines starting with '#' are ignored. Times run to at most 86400 s; tilt, slider
// and await numbers must be finite floats.
#include <functional>
#include <string>
#include <vector>

#include "host/host.h"
#include "host/input/input_edge.h"

namespace host {

struct ScriptEvent {
  double time = 0;
  int line = 0;
  std::string verb;
  std::vector<std::string> args;
};

struct ScriptError {
  int line;
  std::string message;
};

/// Parses a script; a line that cannot be read is an error naming its line.
bool parseScript(const std::string& text, std::vector<ScriptEvent>& out, ScriptError& error);
/// Reads and parses the script file at `path`; on failure `error` is one line, "FILE:LINE: message" or
/// "cannot read script 'FILE'".
bool readScriptFile(const std::string& path, std::vector<ScriptEvent>& out, std::string& error);

/// Applies a script's lines when their time comes; the run (host/run/run.h) plays the frames.
class ScriptRunner {
 public:
  /// The key lines' keys and pad buttons go to `edge`, the way a platform's go.
  using Edges = std::function<void(const InputEdge& e)>;
  ScriptRunner(Host& host, std::vector<ScriptEvent> events, Edges edge)
      : host_(host), events_(std::move(events)), edge_(std::move(edge)) {}
  /// Before a frame: lets go of the keys tapped in the last one and applies every line now due;
  /// false at the first failed `expect` or `await` (see failure()).
  bool applyDue();
  /// After a frame: the unscaled seconds the host counted for it.
  void played(double seconds) { elapsed_ += seconds; }
  /// The tilt the last tilt line gave, once one has.
  bool tilt(Vec3& out) const;
  /// Adds an event after the others (its time must not be before theirs), as a soak test plays.
  void push(ScriptEvent e) { events_.push_back(std::move(e)); }
  /// Whether every event has been applied.
  bool done() const { return next_ >= events_.size(); }
  /// The first event not applied yet; only while not done().
  const ScriptEvent& next() const { return events_[next_]; }
  const std::string& failure() const { return failure_; }
  double elapsed() const { return elapsed_; }

 private:
  bool apply(const ScriptEvent& e);
  bool expect(const ScriptEvent& e);
  /// Whether an expectation holds; `why` says what was found instead.
  bool matches(const ScriptEvent& e, std::string& why);
  /// An await line: `done` once its condition holds; false when it timed out.
  bool awaited(const ScriptEvent& e, bool& done);
  SceneObject* target(const ScriptEvent& e, const std::string& id);

  Host& host_;
  std::vector<ScriptEvent> events_;
  Edges edge_;
  size_t next_ = 0;
  double elapsed_ = 0;
  double offset_ = 0;  ///< added to line times: how long awaits have waited
  std::vector<std::string> tapped_;  ///< keys tapped in the last frame, let go before the next
  std::string failure_;
  bool tilted_ = false;  ///< a tilt line has been applied
  Vec3 tilt_;
};

}  // namespace host
