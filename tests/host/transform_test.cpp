/*
 * Checks the vector and quaternion math by itself, then how an object's position and rotation
 * behave as it gains and loses a parent. Results that pass through rotations are compared with a
 * tolerance, since they carry float rounding.
 */
#include <gtest/gtest.h>

#include "host/math.h"
#include "support/test_host.h"

namespace {

using host::Quat;
using host::Vec3;

// The third case has a distance of exactly one step, 5. The fourth has no distance at all, where
// dividing by the length would give NaN.
TEST(Vectors, MoveTowardsLandsOnTheTargetWhenNearerThanTheStep) {
  struct Case {
    Vec3 from, to;
    float step;
    Vec3 want;
  } cases[] = {
      {{0, 0, 0}, {10, 0, 0}, 3, {3, 0, 0}},
      {{0, 0, 0}, {2, 0, 0}, 3, {2, 0, 0}},
      {{0, 0, 0}, {3, 4, 0}, 5, {3, 4, 0}},
      {{1, 1, 1}, {1, 1, 1}, 0, {1, 1, 1}},
      {{0, 0, 0}, {10, 0, 0}, 0, {0, 0, 0}},
  };
  for (auto& c : cases) {
    Vec3 got = host::vec::moveTowards(c.from, c.to, c.step);
    EXPECT_FLOAT_EQ(got.x, c.want.x);
    EXPECT_FLOAT_EQ(got.y, c.want.y);
  }
}

TEST(Vectors, LerpClampsItsFactorAndEqualityUsesASquaredDistanceOf1e10) {
  EXPECT_FLOAT_EQ(host::vec::lerp({0, 0, 0}, {10, 0, 0}, 2).x, 10);
  EXPECT_FLOAT_EQ(host::vec::lerp({0, 0, 0}, {10, 0, 0}, -1).x, 0);
  EXPECT_FLOAT_EQ(host::vec::lerp({0, 0, 0}, {10, 0, 0}, 0.25f).x, 2.5f);
  // A z difference of 0.000005 squares to 2.5e-11, under the limit of 1e-10, while 0.0001 squares
  // to 1e-8, over it.
  EXPECT_TRUE((Vec3{1, 2, 3} == Vec3{1, 2, 3.000005f}));
  EXPECT_FALSE((Vec3{1, 2, 3} == Vec3{1, 2, 3.0001f}));
  EXPECT_FLOAT_EQ(host::vec::distance({0, 0, 0}, {3, 4, 0}), 5);
}

TEST(Transforms, RotationAboutZIsAUnitQuaternionWithZSinHalfAngle) {
  Quat q = Quat::euler(0, 0, 60);
  EXPECT_NEAR(q.z, std::sin(30 * 3.14159265 / 180), 1e-6);
  EXPECT_NEAR(q.zDegrees(), 60, 1e-4);
  Vec3 r = q.rotate({1, 0, 0});
  EXPECT_NEAR(r.x, 0.5, 1e-6);
  EXPECT_NEAR(r.y, std::sqrt(3.0) / 2, 1e-6);
}

TEST(Transforms, TranslateMovesAlongOwnAxesAndParentingKeepsWorldPosition) {
  testsupport::TestWorld w;
  auto& parent = w.object("parent");
  parent.setLocalPosition({10, 0, 0});
  parent.setLocalRotation(Quat::euler(0, 0, 90));
  parent.setLocalScale({2, 2, 1});
  auto& child = w.object("child");
  child.setLocalPosition({10, 5, 0});
  // The child was placed first, so its world position must survive a parent that is moved, turned
  // and scaled.
  child.setParent(&parent);
  EXPECT_NEAR(child.position().x, 10, 1e-5);
  EXPECT_NEAR(child.position().y, 5, 1e-5);
  // The step is not scaled: the parent rises by 1, not 2, and carries the child from 5 to 6.
  parent.translate({1, 0, 0});  // along its own x, which points up
  EXPECT_NEAR(parent.position().x, 10, 1e-5);
  EXPECT_NEAR(parent.position().y, 1, 1e-5);
  EXPECT_NEAR(child.position().y, 6, 1e-5);
  child.detach();
  EXPECT_NEAR(child.position().y, 6, 1e-5);
  EXPECT_EQ(child.parent(), nullptr);
  child.rotateEuler(0, 0, 30);
  child.rotateEuler(0, 0, 30);
  EXPECT_NEAR(child.rotation().zDegrees(), 60, 1e-3);  // detached: its world turn was 0, plus 60
}

}  // namespace
