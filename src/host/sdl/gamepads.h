#pragma once
// Game controllers, plugged in and out while the game runs: each button does the action the key map
// gives it (by default the d-pad walks, south jumps, west fires, start pauses, the shoulders steer),
// the left stick walks, and the pause button and the east button (B) press what Escape presses;
// rumble stands in for the phone's vibration, and the pad's accelerometer (when it has one) or its
// right stick stands in for the phone's tilt.
#include <map>

#include "host/input/key_map.h"
#include "host/sdl/key_mixer.h"

typedef union SDL_Event SDL_Event;
typedef struct _SDL_GameController SDL_GameController;

namespace host {
class Log;
}

namespace host::sdl {

class Gamepads {
 public:
  Gamepads(KeyMixer& keys, const KeyMap& map, Log& log) : keys_(keys), map_(map), log_(log) {}
  ~Gamepads();
  Gamepads(const Gamepads&) = delete;
  Gamepads& operator=(const Gamepads&) = delete;

  /// Handles a controller event; true when it was the pause or the east button going down.
  bool handle(const SDL_Event& e);
  /// Rumbles every pad once for the vibrations the game asked for since the last call.
  void rumble(long vibrations);
  float rightStickX() const { return rightX_; }
  /// The latest motion-sensor tilt in g, when a pad reports one.
  bool sensorTilt(Vec3& out) const;

 private:
  void add(int deviceIndex);
  void remove(int instanceId);

  KeyMixer& keys_;
  const KeyMap& map_;
  Log& log_;
  std::map<int, SDL_GameController*> pads_;  ///< by joystick instance id
  int stick_ = 0;
  float rightX_ = 0;
  bool hasSensor_ = false;
  Vec3 sensor_;
};

}  // namespace host::sdl
