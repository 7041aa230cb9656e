#pragma once
// Game controllers, plugged in and out while the game runs: their buttons go to the run's input
// router by name (which does what the key map gives them: by default the d-pad walks, south jumps,
// west fires, start pauses, the shoulders steer, and B goes back), the left stick walks; rumble
// stands in for the phone's vibration, and the pad's accelerometer (when it has one) or its right
// stick stands in for the phone's tilt.
#include <map>

#include "host/math.h"
#include "host/screen/view.h"

typedef union SDL_Event SDL_Event;
typedef struct _SDL_GameController SDL_GameController;

namespace host {
class InputRouter;
class Log;
}

namespace host::sdl {

class Gamepads {
 public:
  explicit Gamepads(Log& log) : log_(log) {}
  ~Gamepads();
  Gamepads(const Gamepads&) = delete;
  Gamepads& operator=(const Gamepads&) = delete;

  /// Handles a controller event, its buttons and sticks routed to `input`.
  void handle(const SDL_Event& e, InputRouter& input);
  /// Rumbles every pad once for the vibrations the game asked for since the last call.
  void rumble(long vibrations);
  float rightStickX() const { return rightX_; }
  /// The latest motion-sensor tilt in g, when a pad reports one.
  bool sensorTilt(Vec3& out) const;

 private:
  void add(int deviceIndex);
  void remove(int instanceId, InputRouter& input);

  Log& log_;
  std::map<int, SDL_GameController*> pads_;  ///< by joystick instance id
  int stick_ = 0;
  Point left_;  ///< the left stick, each axis -1 to 1
  float rightX_ = 0;
  bool hasSensor_ = false;
  Vec3 sensor_;
};

}  // namespace host::sdl
