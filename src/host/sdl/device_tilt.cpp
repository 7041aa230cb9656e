#include "host/sdl/device_tilt.h"

#include <cmath>

namespace host::sdl {

namespace {

constexpr float kGravity = 9.80665f;
constexpr float kRadians = 3.14159265f / 180;

/// Device axes to the picture's axes when the picture is turned by `screenAngle`.
Vec3 toScreen(Vec3 d, int screenAngle) {
  switch (((screenAngle % 360) + 360) % 360) {
    case 90: return {-d.y, d.x, d.z};
    case 180: return {-d.x, -d.y, d.z};
    case 270: return {d.y, -d.x, d.z};
    default: return d;
  }
}

}  // namespace

Vec3 tiltFromOrientation(float beta, float gamma, int screenAngle) {
  float b = beta * kRadians, g = gamma * kRadians;
  // The earth's down direction seen from the device, turned by beta about x and then gamma about y.
  Vec3 down{std::cos(b) * std::sin(g), -std::sin(b), -std::cos(b) * std::cos(g)};
  return toScreen(down, screenAngle);
}

Vec3 tiltFromMotion(Vec3 a, int screenAngle) {
  return toScreen({-a.x / kGravity, -a.y / kGravity, -a.z / kGravity}, screenAngle);
}

}  // namespace host::sdl
