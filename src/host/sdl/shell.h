#pragma once
// Where a run of the SDL backend lives: a desktop window (its own loop, FFmpeg video) or a browser
// page (animation frames, the page's video element, the phone's tilt and vibration, saves in the
// browser's storage). The events, drawing and sound are the same (host/sdl/game_run.h).
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "host/exit_code.h"
#include "host/files/file_writer.h"
#include "host/math.h"
#include "host/screen/view.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace host {
class Host;
class Log;
class MenuFocus;
class SceneObject;
}  // namespace host

namespace host::sdl {

class Shell {
 public:
  using VideoTextures = std::function<SDL_Texture*(const std::string& name)>;
  /// One frame of the run; an exit code ends it.
  using Frame = std::function<std::optional<ExitCode>()>;

  virtual ~Shell() = default;
  /// Gives the host its video service; returns the textures that raw images show (may be empty).
  virtual VideoTextures startVideo(Host& host, SDL_Renderer* renderer, const std::string& videoDir, Log& log) = 0;
  /// Before the renderer goes: the video's textures are released.
  virtual void stopVideo() {}
  /// The device's own tilt in g, as a phone reports it, when it has a sensor.
  virtual bool deviceTilt(Vec3& /*out*/) { return false; }
  /// The game asked for this many vibrations since the last frame.
  virtual void vibrate(long /*pulses*/) {}
  /// After each frame, drawn or still, with what it shows, the canvas it was laid out on and the
  /// menu's focus.
  virtual void drawn(Host& /*host*/, const std::vector<SceneObject*>& /*shown*/, const Canvas& /*canvas*/,
                     const MenuFocus& /*menu*/) {}
  /// settings.ini was just written (a page copies it to lasting storage at once).
  virtual void settingsWritten() {}
  /// The parts of the screen's edges that notches and rounded corners take.
  virtual Insets safeArea() { return {}; }
  /// Whether the window shows the game's icon (a page has its manifest's icons instead).
  virtual bool windowIcon() const { return true; }
  /// Whether sound may start: a page's only after the player's first touch or key, which lets the
  /// browser start it, so that no sound device is made before anyone can hear it.
  virtual bool soundAllowed() const { return true; }
  /// Whether a sound clip is still being fetched (its file is there only as a name until then).
  virtual bool arriving(const std::string& /*clip*/) const { return false; }
  /// Whether the frames come from the display (the browser's animation frames): then the run never
  /// waits for events nor sleeps to pace itself.
  virtual bool pacedFrames() const { return false; }
  /// How saves reach the disk: on a writer thread where there are threads.
  virtual WriterPolicy writerPolicy() const { return WriterPolicy::Thread; }
  /// Calls `frame` once per display frame until it returns an exit code, and returns that code; or
  /// hands `frame` to the display and returns nothing at once (the run then lives as long as the page).
  virtual std::optional<ExitCode> loop(Frame frame) = 0;
};

}  // namespace host::sdl
