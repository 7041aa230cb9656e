#pragma once
// The desktop backend: a window, drawing, touch, mouse, keyboard and gamepad, sound, ads and video.
#include <string>

#include "host/host.h"
#include "host/scene_file.h"

namespace host::sdl {

struct DesktopOptions {
  std::string startScene = "inicio";
  bool fullscreen = false;
  bool verbose = false;
  std::string screenshot;  ///< write a PNG of the window here, then quit
  float screenshotAfter = 2;  ///< seconds of play before the screenshot
  /// With a screenshot: take it after this many frames of exactly 1/60 s instead (repeatable runs).
  int frames = -1;
  std::string script;   ///< optional input script, as in headless runs
  std::string dataDir;  ///< saves go here; empty: the platform's per-user folder for the game
  /// Every frame lasts exactly 1/60 s of game time, paced to the clock (a recorded session replays
  /// frame for frame).
  bool fixedFrames = false;
};

/// Runs the game in a window until it is closed; returns the process exit code.
int runDesktop(Host& host, const Assets& assets, const DesktopOptions& options);

}  // namespace host::sdl
