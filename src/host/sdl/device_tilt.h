#pragma once
// A phone's tilt as the game reads it: gravity in g along the screen's own axes (x to the right of
// the picture, y up it, z out of the glass towards the player; lying flat reads (0, 0, -1)), from the
// browser's orientation angles or its motion reading, whichever way the picture is turned.
#include "host/math.h"

namespace host::sdl {

/// From a device-orientation event: `beta` (front-to-back) and `gamma` (left-to-right) in degrees;
/// `screenAngle` is how far the picture is turned from the device's natural upright, in degrees
/// (0, 90, 180 or 270, as the browser's screen orientation gives it).
Vec3 tiltFromOrientation(float beta, float gamma, int screenAngle);

/// From a device-motion event's acceleration including gravity, in m/s^2 along the device's axes
/// (lying flat reads +9.81 on z, the reaction to gravity).
Vec3 tiltFromMotion(Vec3 accelerationIncludingGravity, int screenAngle);

}  // namespace host::sdl
