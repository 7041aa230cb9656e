#pragma once
// The desktop backend: the game run in a window of its own, with FFmpeg video.
#include "host/exit_code.h"
#include "host/host.h"
#include "host/loader/scene_file.h"
#include "host/run/run_options.h"

namespace host::sdl {

/// Runs the game in a window until it is closed.
ExitCode runDesktop(Host& host, const Assets& assets, const RunOptions& options);

}  // namespace host::sdl
