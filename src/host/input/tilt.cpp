/*
 * Picks one tilt source by fixed priority; opposite directions held together cancel and fall
 * through to the next.
 */
#include "host/input/tilt.h"

#include <cmath>

namespace host {

Vec3 chooseTilt(const TiltSources& s) {
  if (s.left != s.right) return {s.right ? kKeyTilt : -kKeyTilt, 0, 0};
  if (std::fabs(s.stickX) > kStickDeadZone) return {s.stickX, 0, 0};
  if (s.hasSensor) return s.sensor;
  return {};
}

}  // namespace host
