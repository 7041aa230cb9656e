#pragma once
// Where the game's tilt comes from when several things can give it: held keys (the arrow keys, the
// steering buttons), a pad's right stick, a motion sensor. A window and a script choose alike.
#include "host/math.h"

namespace host {

/// Tilt from a keyboard, the steering buttons or a pad without a motion sensor: a phone turned all
/// the way, so that pressing for part of a flight covers what any tilt covers in it.
constexpr float kKeyTilt = 1.0f;
constexpr float kStickDeadZone = 0.15f;

struct TiltSources {
  bool left = false, right = false;  ///< arrow keys or steering buttons
  float stickX = 0;                  ///< right stick, -1 to 1
  bool hasSensor = false;
  Vec3 sensor;  ///< in g, as a phone reports its tilt
};

/// The accelerometer reading the game gets: held keys first, then a deflected right stick, then a
/// motion sensor, else level.
Vec3 chooseTilt(const TiltSources& s);

}  // namespace host
