/*
 * Checks with a table how chooseTilt ranks its sources: a single key gives minus or plus kKeyTilt
 * whatever the stick says.
 */
#include "host/input/tilt.h"

#include <gtest/gtest.h>

namespace {

TEST(Tilt, ComesFromKeysThenStickThenSensor) {
  using host::kKeyTilt;
  host::Vec3 sensor{0.3f, 0, -0.9f};
  struct Case {
    bool left, right;
    float stick;
    bool hasSensor;
    float want;
  } cases[] = {
      {true, false, 0.9f, true, -kKeyTilt}, {false, true, 0, false, kKeyTilt}, {true, true, 0.5f, false, 0.5f},
      {false, false, 0.1f, true, 0.3f},     {false, false, -0.7f, true, -0.7f}, {false, false, 0.1f, false, 0},
  };
  // Both keys cancel out; a stick at 0.1 yields to the sensor, or to 0 without one.
  for (auto& c : cases) {
    host::TiltSources s{c.left, c.right, c.stick, c.hasSensor, sensor};
    EXPECT_FLOAT_EQ(host::chooseTilt(s).x, c.want) << c.left << c.right << c.stick << c.hasSensor;
  }
}

}  // namespace
