#pragma once
// A run of the game over SDL, the same in a desktop window and in a browser page: drawing, touch,
// mouse, keyboard and gamepad, sound, ads and video, tied to the host frame by frame.
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/exit_code.h"
#include "host/host.h"
#include "host/input/input_recorder.h"
#include "host/loader/content_reload.h"
#include "host/loader/scene_file.h"

namespace host::sdl {

/// The main menu: where a run starts, and where a phone's back key leaves the game.
inline constexpr const char* kMainMenu = "inicio";

/// What a run is asked for. A page gives only the start, the save folder and its languages; the rest
/// comes from the command line.
struct RunOptions {
  std::string startScene = kMainMenu;
  std::optional<bool> fullscreen;  ///< unset: as the player left it last time
  /// Settings to change and keep (name and value, as `--music-volume 40` gives them).
  std::vector<std::pair<std::string, std::string>> settings;
  std::string screenshot;  ///< write a PNG of the window here, then quit
  float screenshotAfter = 2;  ///< seconds of play before the screenshot
  /// With a screenshot: take it after this many frames of exactly 1/60 s instead (repeatable runs).
  int frames = -1;
  std::string script;   ///< optional input script, as in headless runs
  std::string dataDir;  ///< saves go here; empty: the platform's per-user folder for the game
  /// Every frame lasts exactly 1/60 s of game time, paced to the clock (a recorded session replays
  /// frame for frame).
  bool fixedFrames = false;
  std::string stats;  ///< write each frame's times here, and their summary on exit
  /// With a watched content folder: called before each frame, true when the content changed.
  std::function<bool(ContentChanges&)> watch;
  /// Records the session once the save folder is known (it must not be one of the folder's files).
  InputRecorder* recorder = nullptr;
  std::string language;                      ///< the command line's language; it wins over the setting and the system's
  std::vector<std::string> systemLanguages;  ///< the locale's or the browser's languages, best first
};

class Platform;

/// Runs the game on `platform` (a window or a browser page) until it ends, or, in a page, until its
/// frames are handed to the browser (ok so far).
ExitCode runGame(Host& host, const Assets& assets, const RunOptions& options, Platform& platform);

}  // namespace host::sdl
