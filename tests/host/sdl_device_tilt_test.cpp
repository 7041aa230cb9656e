#include <gtest/gtest.h>

#include "host/sdl/device_tilt.h"

namespace {

using host::Vec3;

void expectNear(Vec3 got, Vec3 want, const std::string& what) {
  EXPECT_NEAR(got.x, want.x, 1e-4) << what;
  EXPECT_NEAR(got.y, want.y, 1e-4) << what;
  EXPECT_NEAR(got.z, want.z, 1e-4) << what;
}

// The picture's right side going down reads as positive x however the phone is turned: upright
// (angle 0) that is the device's right edge (gamma); turned a quarter left (90, the usual landscape)
// it is the device's bottom edge coming down, which orientation events report as beta.
TEST(SdlDeviceTilt, OrientationReadsAsGravityAlongThePicture) {
  const float s30 = 0.5f, c30 = 0.8660254f;
  struct Case {
    float beta, gamma;
    int angle;
    Vec3 want;
  } cases[] = {
      {0, 0, 0, {0, 0, -1}},
      {0, 0, 90, {0, 0, -1}},
      {0, 30, 0, {s30, 0, -c30}},       // upright, right edge down
      {0, -30, 0, {-s30, 0, -c30}},     // upright, left edge down
      {30, 0, 90, {s30, 0, -c30}},      // landscape, picture's right side (device bottom) down
      {-30, 0, 90, {-s30, 0, -c30}},
      {30, 0, 270, {-s30, 0, -c30}},    // the other landscape: the device's bottom is on the left
      {0, 30, 180, {-s30, 0, -c30}},    // upside down
      {90, 0, 0, {0, -1, 0}},           // held upright facing the player: gravity down the picture
      {0, 90, 90, {0, 1, 0}},           // landscape, the picture's top (the device's right edge) straight down
  };
  for (auto& c : cases)
    expectNear(host::sdl::tiltFromOrientation(c.beta, c.gamma, c.angle), c.want,
               "beta " + std::to_string(c.beta) + " gamma " + std::to_string(c.gamma) + " angle " + std::to_string(c.angle));
}

// A motion reading is the reaction to gravity in m/s^2; it must agree with the orientation form.
TEST(SdlDeviceTilt, MotionAgreesWithOrientation) {
  const float g = 9.80665f;
  for (int angle : {0, 90, 180, 270})
    for (auto [beta, gamma] : {std::pair{0.f, 0.f}, {20.f, 0.f}, {0.f, -35.f}, {-15.f, 40.f}}) {
      Vec3 down = host::sdl::tiltFromOrientation(beta, gamma, 0);
      Vec3 reaction{-down.x * g, -down.y * g, -down.z * g};
      expectNear(host::sdl::tiltFromMotion(reaction, angle), host::sdl::tiltFromOrientation(beta, gamma, angle),
                 "angle " + std::to_string(angle));
    }
}

}  // namespace
