#pragma once
// The SDL backend as a platform of the run (host/run/run.h), the same in a desktop window and in a
// browser page: the window, drawing, sound, pads, SDL's events turned into the run's input edges,
// screenshots and frame times. A `Shell` (host/sdl/shell.h) gives what differs between the two.
#include "host/exit_code.h"
#include "host/host.h"
#include "host/loader/scene_file.h"
#include "host/run/run_options.h"

namespace host::sdl {

class Shell;

/// Runs the game in `shell` until it ends, or, in a page, until its frames are handed to the
/// browser (ok so far).
ExitCode runGame(Host& host, const Assets& assets, const RunOptions& options, Shell& shell);

}  // namespace host::sdl
