#pragma once
// The browser backend: the desktop backend's drawing, input routing and sound in a page, driven by
// the browser's animation frames, with the phone's tilt and vibration, the page's video element and
// saves kept in the browser's storage.
#include <string>

#include "host/exit_code.h"
#include "host/host.h"
#include "host/loader/scene_file.h"

namespace host::web {

/// Where the page keeps the save folder (mounted by page/pre.js before the game starts).
inline constexpr const char* kSaveFolder = "/save";

/// Starts the game in the page from `startScene`; the browser then calls the frames. Returns at once
/// (the run lives on in the page, ok so far) unless the game cannot start.
ExitCode runBrowser(Host& host, const Assets& assets, const std::string& startScene);

}  // namespace host::web
