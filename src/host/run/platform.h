#pragma once
// What only a platform has, for the run that is the same on all of them (host/run/run.h): where the
// frames come from, the events in, a drawn and sounded frame out, the save folder, and the extras
// of a window or a page (tilt, vibration, video). Headless is one more platform: no window, frames
// of a fixed length as fast as they go.
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "host/exit_code.h"
#include "host/files/file_writer.h"
#include "host/math.h"
#include "host/screen/input_device.h"

namespace host {

class AdService;
class Host;
class InputRouter;
class Log;
class Run;
class Storage;
struct ContentChanges;
struct Settings;

/// What the events since the last frame leave the run to do.
enum class NextFrame { Play, Skip, Quit };

/// The frame just played, for the platform to show (the run has the rest: what is shown, the frames
/// and the game time played).
struct PlayedFrame {
  std::chrono::steady_clock::time_point began;  ///< when the frame began
  bool game = true;                              ///< the game played it (no test ad covered it)
};

class Platform {
 public:
  virtual ~Platform() = default;

  /// Before anything else of the run; false with `why` when it cannot run here (no display).
  virtual bool ready(std::string& /*why*/) { return true; }
  /// Points the storage at the save folder: `asked` (already set on it) when given, else the
  /// platform's own. True when the folder is the player's, whose settings the run reads and keeps.
  virtual bool useSaveFolder(Storage& storage, const std::string& asked, Log& log) = 0;
  /// How saves reach the disk: on a writer thread where there are threads.
  virtual WriterPolicy writerPolicy() const { return WriterPolicy::Thread; }
  /// Opens what shows the game with the player's settings and gives the host the platform's video;
  /// false with `why` when it cannot.
  virtual bool open(Host& /*host*/, const Settings& /*settings*/, std::string& /*why*/) { return true; }
  /// The ads of a run without a script (a scripted run's ads answer its `ad` lines).
  virtual std::unique_ptr<AdService> ads() = 0;
  /// Routes the events that came since the last frame to `input`, the run's one way in, and says
  /// whether a frame is to be played now (a hidden window waits for its next event instead).
  virtual NextFrame events(InputRouter& /*input*/) { return NextFrame::Play; }
  /// A tilt reading in g from the device's own sensor or a pad's, when there is one.
  virtual bool tilt(Vec3& /*out*/) { return false; }
  /// A pad's right stick, -1 to 1 (it tilts without a sensor).
  virtual float stickX() const { return 0; }
  /// The game asked for this many vibrations since the last frame.
  virtual void vibrate(long /*pulses*/) {}
  /// The player's device changed (keys or pad, touch): prompts and touch buttons follow it.
  virtual void deviceChanged(InputDevice /*device*/) {}
  /// The settings the platform applies itself changed (volumes, flashing, fullscreen).
  virtual void settingsChanged(const Settings& /*settings*/) {}
  /// settings.ini was just written (a page copies it to lasting storage at once).
  virtual void settingsWritten() {}
  /// The watched content changed: art and sounds are read again, the errors are shown until fixed.
  virtual void contentChanged(const ContentChanges& /*changes*/) {}
  /// Draws, sounds and shows the frame just played; an exit code ends the run (the screenshot it
  /// was asked for, a file that cannot be written).
  virtual std::optional<ExitCode> present(Run& /*run*/, const PlayedFrame& /*frame*/) { return std::nullopt; }
  /// Whether the frame presented last showed anything new: a platform that sees its frame would
  /// draw what is on screen already shows nothing, and says so here (a still screen may then rest).
  virtual bool showedNew() const { return true; }
  /// Waits until `until`, or less when input comes (a resting run's wait).
  virtual void waitUntil(std::chrono::steady_clock::time_point until) { std::this_thread::sleep_until(until); }

  /// Whether the game is played against the clock (a window, a page) rather than as fast as frames
  /// go (headless).
  virtual bool realTime() const { return true; }
  /// Whether the frames come from the display (the browser's animation frames): the run then never
  /// waits between them.
  virtual bool pacedFrames() const { return false; }
  /// The display's refresh rate in frames a second; 0 when it does not say.
  virtual int refreshRate() const { return 0; }
  /// Calls the run's frames until one ends it, and returns that code; or hands them to the display
  /// and returns nothing at once (the run then lives as long as the page).
  virtual std::optional<ExitCode> loop(Run& run) = 0;
  /// After the frames: what the platform adds to a run that ended with `code` (times that could not
  /// all be written spoil a run that went well).
  virtual ExitCode finish(ExitCode code) { return code; }
};

}  // namespace host
