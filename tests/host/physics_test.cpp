#include <gtest/gtest.h>

#include "probe.h"
#include "support/test_host.h"

using testsupport::Probe;
using testsupport::TestWorld;

namespace {

host::SceneObject& box(TestWorld& w, const std::string& id, host::Vec3 at, host::BodyType type, float size, bool trigger = false) {
  auto& o = w.object(id);
  o.setLocalPosition(at);
  o.addBody(type);
  host::Collider2D c;
  c.width = c.height = size;
  c.trigger = trigger;
  o.addCollider(c);
  return o;
}

}  // namespace

TEST(Physics, TriggerEntryReachesBothSidesOnceWithTheOtherObjectsExactTag) {
  TestWorld w;
  auto& faller = box(w, "faller", {0, 5, 0}, host::BodyType::Dynamic, 1);
  faller.tag = "Player";
  // a second fixture on the same body must not double the entry
  host::Collider2D extra;
  extra.width = extra.height = 0.5f;
  faller.addCollider(extra);
  auto& fp = faller.add<Probe>();
  auto& area = box(w, "area", {0, 0, 0}, host::BodyType::Static, 4, true);
  area.tag = "Enemigo";
  auto& ap = area.add<Probe>();
  w.enter();
  w.seconds(1.5f);
  EXPECT_EQ(ap.triggers, std::vector<std::string>{"Player"});
  EXPECT_EQ(fp.triggers, std::vector<std::string>{"Enemigo"});
}

TEST(Physics, DynamicBodyFallsOntoGroundAndContactsAreReportedAfterTheStep) {
  TestWorld w;
  w.scene->gravity = {0, -30, 0};
  auto& crate = box(w, "crate", {0, 4, 0}, host::BodyType::Dynamic, 1);
  auto& cp = crate.add<Probe>();
  box(w, "ground", {0, 0, 0}, host::BodyType::Static, 2);
  w.enter();
  w.seconds(2);
  EXPECT_NEAR(crate.position().y, 1.5f, 0.05f);
  EXPECT_EQ(cp.contacts, std::vector<std::string>{"ground"});
  crate.setPosition({10, 10, 0});  // moved by code: reaches the body before the next step
  w.frames(3);
  EXPECT_EQ(cp.contactEnds, std::vector<std::string>{"ground"});
  EXPECT_GT(crate.position().x, 9.9f);
}

TEST(Physics, HiddenBodyLeavesTheWorldAndComesBackWhereItsObjectIs) {
  TestWorld w;
  auto& crate = box(w, "crate", {0, 4, 0}, host::BodyType::Dynamic, 1);
  crate.body()->gravityScale = 0;
  auto& sensor = box(w, "sensor", {5, 4, 0}, host::BodyType::Static, 1, true);
  auto& sp = sensor.add<Probe>();
  w.enter();
  crate.hide();
  crate.setPosition({5, 4, 0});
  w.frames(5);
  EXPECT_TRUE(sp.triggers.empty());
  crate.show();
  w.frames(5);
  EXPECT_EQ(sp.triggers.size(), 1u);
}

TEST(Physics, OverlapCircleHonoursTheLayerMaskAndIgnoresTriggers) {
  TestWorld w;
  auto& ground = box(w, "ground", {0, 0, 0}, host::BodyType::Static, 2);
  ground.layer = 1;
  auto& trigger = box(w, "trigger", {10, 0, 0}, host::BodyType::Static, 2, true);
  trigger.layer = 1;
  w.enter();
  w.frames(1);
  host::LayerMask groundOnly{1u << 1};
  host::LayerMask other{1u << 2};
  struct Case {
    host::Vec3 at;
    float r;
    host::LayerMask mask;
    bool hit;
  } cases[] = {
      {{0, 1.4f, 0}, 0.5f, groundOnly, true},   // touching the top face
      {{0, 1.6f, 0}, 0.5f, groundOnly, false},  // just above it
      {{0, 0, 0}, 0.5f, other, false},          // wrong layer
      {{10, 0, 0}, 0.5f, groundOnly, false},    // a trigger is not ground
  };
  for (auto& c : cases)
    EXPECT_EQ(w.host.physics().overlapCircle(c.at, c.r, c.mask), c.hit) << c.at.x << "," << c.at.y;
}

TEST(Physics, ChildBodyOfAMovedParentIsCarriedAndWritesBackThroughTheParent) {
  TestWorld w;
  w.scene->gravity = {0, 0, 0};
  auto& platform = w.object("platform");
  platform.setLocalPosition({2, 0, 0});
  auto& rider = box(w, "rider", {0, 1, 0}, host::BodyType::Dynamic, 1);
  rider.setParent(&platform);
  EXPECT_FLOAT_EQ(rider.position().x, 0);  // world position kept when parented
  EXPECT_FLOAT_EQ(rider.localPosition().x, -2);
  w.enter();
  for (int i = 0; i < 30; ++i) {
    platform.translate({0.1f, 0, 0});
    w.frames(1, 0.02f);
  }
  EXPECT_NEAR(rider.position().x, 3, 1e-3);
  EXPECT_NEAR(rider.localPosition().x, -2, 1e-3);
  rider.detach();
  EXPECT_NEAR(rider.position().x, 3, 1e-3);
}

TEST(Physics, ContactBetween3DVolumesIsReportedOnceOnEntry) {
  TestWorld w;
  auto& a = w.object("a");
  a.addCollider3D().radius = 1;
  auto& ap = a.add<Probe>();
  auto& b = w.object("b");
  b.setLocalPosition({5, 0, 0});
  b.addCollider3D().shape = host::Collider3D::Shape::Box;
  auto& bp = b.add<Probe>();
  w.enter();
  w.frames(3, 0.02f);
  EXPECT_TRUE(ap.contacts3D.empty());
  b.setLocalPosition({1.2f, 0, 0});
  w.frames(3, 0.02f);
  EXPECT_EQ(ap.contacts3D, std::vector<std::string>{"b"});
  EXPECT_EQ(bp.contacts3D, std::vector<std::string>{"a"});
}

TEST(Physics, SolidContactBeginsEvenWhenTheSameObjectsTriggerAreaAlreadyOverlaps) {
  TestWorld w;
  w.scene->gravity = {0, -30, 0};
  auto& rider = box(w, "rider", {0, 3, 0}, host::BodyType::Dynamic, 1);
  host::Collider2D reach;  // a trigger area reaching well below the rider's feet
  reach.width = 1;
  reach.height = 4;
  reach.trigger = true;
  rider.addCollider(reach);
  auto& platform = box(w, "platform", {0, 0, 0}, host::BodyType::Kinematic, 2);
  auto& pp = platform.add<Probe>();
  w.enter();
  w.seconds(1.5f);
  EXPECT_EQ(pp.contacts, std::vector<std::string>{"rider"});
}
