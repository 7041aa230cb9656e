#pragma once
// Opens the window module and runs the game in it.
#include <ostream>

#include "host/host.h"
#include "host/scene_file.h"
#include "host/sdl/desktop.h"

/// The window's libraries live in a module loaded only here, so that runs without a window load
/// none of them. Returns the process exit code; 2 with a message when the module cannot be opened.
int runDesktopModule(host::Host& host, const host::Assets& assets, const host::sdl::DesktopOptions& options,
                     std::ostream& err);
