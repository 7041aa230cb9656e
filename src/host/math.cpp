/*
 * Builds and combines the rotations that place objects, turns points by them, and steps or blends
 * positions for movement.
 */
#include "host/math.h"

#include <algorithm>

namespace host {

namespace {
constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
}

Quat Quat::euler(float xDeg, float yDeg, float zDeg) {
  auto axis = [](float deg, float ax, float ay, float az) {
    // A quaternion holds half the turn: 90 degrees about z gives z and w both about 0.707.
    float h = deg * kDegToRad * 0.5f;
    float s = std::sin(h);
    return Quat{ax * s, ay * s, az * s, std::cos(h)};
  };
  // Most turns in a 2D game are about z alone.
  if (xDeg == 0 && yDeg == 0) return axis(zDeg, 0, 0, 1);
  // z first, then x, then y
  return axis(yDeg, 0, 1, 0) * axis(xDeg, 1, 0, 0) * axis(zDeg, 0, 0, 1);
}

// The product a * b applies b first and then a, so swapping the operands changes the result.
Quat operator*(Quat a, Quat b) {
  return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
          a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
          a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w,
          a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

Vec3 Quat::rotate(Vec3 v) const {
  // v' = q v q*, expanded
  Vec3 u{x, y, z};
  auto cross = [](Vec3 a, Vec3 b) { return Vec3{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; };
  Vec3 t = cross(u, v) * 2.0f;
  return v + t * w + cross(u, t);
}

// Doubles the half angle back: equal z and w give 45 degrees, hence 90.
float Quat::zDegrees() const { return 2.0f * std::atan2(z, w) / kDegToRad; }

namespace vec {

Vec3 moveTowards(Vec3 from, Vec3 to, float maxDistance) {
  Vec3 d = to - from;
  float sq = d.sqrMagnitude();
  // The zero test also prevents a division by zero below. A negative distance never lands but
  // steps away: from 0 towards 10, -3 gives -3.
  if (sq == 0 || (maxDistance >= 0 && sq <= maxDistance * maxDistance)) return to;
  float dist = std::sqrt(sq);
  return from + d * (maxDistance / dist);
}

Vec3 lerp(Vec3 a, Vec3 b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

float distance(Vec3 a, Vec3 b) { return (a - b).magnitude(); }

}  // namespace vec
}  // namespace host
