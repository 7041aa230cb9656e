#pragma once
// Opens the window module and runs the game in it.
#include <ostream>
#include <string>
#include <vector>

#include "host/exit_code.h"
#include "host/host.h"
#include "host/loader/scene_file.h"
#include "host/run/run_options.h"

/// The window's libraries live in a module loaded only here, so that runs without a window load
/// none of them. Returns how the run ended; refused, with a message, when the module cannot be opened.
host::ExitCode runDesktopModule(host::Host& host, const host::Assets& assets, const host::RunOptions& options,
                     std::ostream& err);

/// The text check measured with the window's font (host/texts/text_check.h), its errors added to
/// `errors`; false with `why` set when the module cannot be opened.
bool checkTextsWithFont(const host::Registry& registry, const host::Assets& assets, std::vector<std::string>& errors,
                        std::string& why);
