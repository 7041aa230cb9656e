#pragma once
// 3D points, rotations and the vector helpers the game's movers share.
#include <cmath>

namespace host {

struct Vec3 {
  float x = 0, y = 0, z = 0;

  friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  friend Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
  friend Vec3 operator*(float s, Vec3 a) { return a * s; }
  Vec3& operator+=(Vec3 b) { return *this = *this + b; }
  Vec3& operator-=(Vec3 b) { return *this = *this - b; }
  float sqrMagnitude() const { return x * x + y * y + z * z; }
  float magnitude() const { return std::sqrt(sqrMagnitude()); }
  /// Equal within a squared distance of 1e-10, as the movers compare their end points.
  friend bool operator==(Vec3 a, Vec3 b) { return (a - b).sqrMagnitude() < 1e-10f; }
};

/// Unit quaternion.
struct Quat {
  float x = 0, y = 0, z = 0, w = 1;

  /// Rotation by Euler angles in degrees, applied z first, then x, then y.
  static Quat euler(float xDeg, float yDeg, float zDeg);
  Quat inverse() const { return {-x, -y, -z, w}; }
  Vec3 rotate(Vec3 v) const;
  /// Turn about z in degrees (counter-clockwise positive), for rotations that are about z only.
  float zDegrees() const;
  friend Quat operator*(Quat a, Quat b);
};

namespace vec {
/// Steps `from` towards `to` by at most `maxDistance`, landing on `to` when it is nearer.
Vec3 moveTowards(Vec3 from, Vec3 to, float maxDistance);
/// Linear interpolation with `t` clamped to [0, 1].
Vec3 lerp(Vec3 a, Vec3 b, float t);
float distance(Vec3 a, Vec3 b);
}  // namespace vec

}  // namespace host
