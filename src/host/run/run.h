#pragma once
// A run of the game, the same on every platform (a window, a browser page, headless): it takes the
// start-up options once (the save folder, the settings, the language, the recorder, the script, the
// watched content), owns the order of a frame (input, the script's lines, tilt, the game's frame,
// what the frame asked of the settings, the drawn frame handed to the platform, pacing) and routes
// the input edges through one router. A `Platform` (host/run/platform.h) gives what only it has.
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "host/exit_code.h"
#include "host/host.h"
#include "host/input/input_script.h"
#include "host/input/menu_focus.h"
#include "host/input/steering.h"
#include "host/run/input_router.h"
#include "host/run/pacing.h"
#include "host/run/platform.h"
#include "host/run/run_options.h"
#include "host/screen/controls_screen.h"
#include "host/screen/settings_screen.h"
#include "host/screen/touch_editor.h"
#include "host/system/settings.h"

namespace host {

class TestAds;

class Run {
 public:
  /// `assetsRoot` holds the catalogs of the languages; refusals and failed expectations go to `err`.
  Run(Host& host, std::string assetsRoot, RunOptions options, Platform& platform, std::ostream& err);
  Run(const Run&) = delete;
  Run& operator=(const Run&) = delete;
  ~Run();

  /// Everything before the first frame, up to the start scene entered; a refusal's code, or nothing
  /// when the frames may begin.
  std::optional<ExitCode> start();
  /// Plays a host that is running a scene already, with `script`, and none of the start-up.
  void attach(std::vector<ScriptEvent> script);
  /// One frame: the platform's events, then the frame's play; an exit code ends the run.
  std::optional<ExitCode> frame();
  /// The frame's play for `dt` game seconds (a frame of a headless run with no events).
  std::optional<ExitCode> play(float dt);
  /// The frames asked for are played: a script with lines still to come fails, naming the first.
  ExitCode framesPlayed();
  /// Waits as the pacing says until the next frame is due.
  void pace() { pacing_->wait(); }
  const Pacing& pacing() const { return *pacing_; }
  /// Input came: a resting run plays at its usual rate again.
  void woke() {
    if (pacing_) pacing_->woke();
  }

  Host& host() { return host_; }
  const RunOptions& options() const { return options_; }
  InputRouter& input() { return input_; }
  /// The player's settings as the run has them now.
  Settings& settings() { return settings_; }
  ScriptRunner* script() { return script_ ? &*script_ : nullptr; }
  const ScriptRunner* script() const { return script_ ? &*script_ : nullptr; }
  /// What the player's device sees now, parents first (gathered once a frame, when asked for).
  const std::vector<SceneObject*>& shown();
  /// The test ad covering the screen, when one is.
  TestAds* adShowing() const;
  long frames() const { return frames_; }
  /// Game seconds played.
  double played() const { return played_; }
  /// Whether the run is the player's alone: no script plays it, no screenshot captures it.
  bool playerAlone() const { return options_.script.empty() && options_.screenshot.empty(); }

  /// The keys' and pads' focus on a menu's controls.
  MenuFocus& menu() { return menu_; }
  ControlsScreen& controls() { return controls_; }
  TouchEditor& touchEditor() { return touchEditor_; }
  /// The key map changed: what keys held is let go, the settings are kept.
  void rebound();
  /// Writes the settings to the player's folder, when the run has one and saves there.
  void keepSettings();
  /// The window went fullscreen or back (F11): kept as the player's setting.
  void setFullscreen(bool on);
  void deviceChanged(InputDevice device);

 private:
  bool useSettings(std::string& why);
  void begin();
  void updateTilt();
  void syncWithGame();
  ExitCode refuse(const std::string& why);

  Host& host_;
  const std::string assetsRoot_;
  // A copy: in the browser the run outlives the call that started it, and the options it was given.
  const RunOptions options_;
  Platform& platform_;
  std::ostream& err_;
  Settings settings_;
  bool playerFolder_ = false;  ///< the settings are the player's, read from and kept in the save folder
  SettingsScreen settingsScreen_;
  ControlsScreen controls_;
  TouchEditor touchEditor_;
  MenuFocus menu_;
  InputRouter input_;
  std::optional<ScriptRunner> script_;
  TestAds* ads_ = nullptr;
  SteeringButtons steering_;
  bool tiltArrived_ = false;  ///< a motion sensor (or a tilt line) has given a reading in this run
  std::vector<SceneObject*> shown_;
  bool shownStale_ = true;
  std::optional<Pacing> pacing_;
  long frames_ = 0;
  double played_ = 0;
};

/// Starts a run on `platform` and plays it to its end, the saves flushed; nothing when its frames
/// were handed to the display (a page), where the run lives on.
std::optional<ExitCode> runGame(Host& host, const std::string& assetsRoot, const RunOptions& options, Platform& platform,
                                std::ostream& err);

}  // namespace host
