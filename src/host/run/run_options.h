#pragma once
// What a run of the game is asked for, the same on every platform. A page gives only the start, the
// save folder and its languages; the rest comes from the command line.
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/loader/content_reload.h"

namespace host {

class EditView;
class InputRecorder;

struct RunOptions {
  /// The scene the run enters first; empty: the one the host is running already.
  std::string startScene;
  std::optional<bool> fullscreen;  ///< unset: as the player left it last time
  /// Settings to change and keep (name and value, as `--music-volume 40` gives them).
  std::vector<std::pair<std::string, std::string>> settings;
  std::string screenshot;  ///< write a PNG of the window here, then quit
  float screenshotAfter = 2;  ///< seconds of play before the screenshot
  /// Headless: the frames to play (-1: until the script is done). With a screenshot: take it after
  /// this many frames of `dt` instead (repeatable runs).
  int frames = -1;
  float dt = 1.0f / 60.0f;  ///< the length of a frame where frames have a fixed length
  std::string script;   ///< optional input script
  std::string dataDir;  ///< saves go here; empty: the platform's own folder for the game
  /// Every frame lasts exactly `dt` of game time, paced to the clock (a recorded session replays
  /// frame for frame).
  bool fixedFrames = false;
  std::string stats;  ///< write each frame's times here, and their summary on exit
  /// With a watched content folder: called before each frame, true when the content changed.
  std::function<bool(ContentChanges&)> watch;
  /// With a watched content folder: the edit view that moves objects into their files (F2).
  EditView* edit = nullptr;
  /// Records the session once the save folder is known (it must not be one of the folder's files).
  InputRecorder* recorder = nullptr;
  std::string language;                      ///< the command line's language; it wins over the setting and the system's
  std::vector<std::string> systemLanguages;  ///< the locale's or the browser's languages, best first

  /// A screenshot after a set number of frames: every frame lasts `dt` and none waits.
  bool replay() const { return !screenshot.empty() && frames >= 0; }
};

}  // namespace host
