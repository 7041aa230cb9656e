#pragma once
// How a run of the program ends, as the shell sees it. Scripts and tests read these numbers: keep them.

namespace host {

enum class ExitCode : int {
  ok = 0,
  /// The run went to its end and found a fault: a failed expectation, a monkey run that broke the
  /// game, classes no scene uses, a file that is not a save.
  failed = 1,
  /// Nothing was run, or its result could not be kept: bad arguments, a bad script or bad content, no
  /// window to play in, an output asked for (a screenshot, the frame times, a recording) that cannot
  /// be written.
  refused = 2,
};

/// A run ended by a stop signal before its end, in a window as headless, numbered as shells number it.
constexpr ExitCode stoppedBy(int signal) { return static_cast<ExitCode>(128 + signal); }

/// Whether a stop signal ended the run.
constexpr bool stopped(ExitCode code) { return static_cast<int>(code) > 128; }

/// The number the process exits with.
constexpr int exitStatus(ExitCode code) { return static_cast<int>(code); }

}  // namespace host
