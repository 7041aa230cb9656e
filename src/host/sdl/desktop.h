#pragma once
// The desktop backend: the game run in a window of its own, with FFmpeg video.
#include "host/sdl/game_run.h"

namespace host::sdl {

/// Runs the game in a window until it is closed.
ExitCode runDesktop(Host& host, const Assets& assets, const RunOptions& options);

}  // namespace host::sdl
