/*
 * Places bodies and colliders in a small TestWorld and checks which contact and trigger hooks
 * fire, how often, and where the objects end up. A test sets up its objects first, calls enter,
 * advances time with frames or seconds, and then reads the lists its Probe behaviours have
 * gathered. Those lists only grow, so comparing a whole list proves the partner and the number of
 * calls at once. 2D shapes sit on a body and are mostly made by box, while 3D volumes are added to
 * objects that have no body.
 */
#include <gtest/gtest.h>

#include "probe.h"
#include "support/test_host.h"

using testsupport::Probe;
using testsupport::TestWorld;

namespace {

// Makes a body with one square collider. The size is the full side, so a box of size 2 at the
// origin has its top face at y = 1. Callers use the returned object to add tags, probes or more
// colliders before they call enter.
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
  // The area reaches up to y = 2 and the faller's lower edge starts at 4.5, so the entry happens
  // during the fall. A list of one element shows that the faller's two colliders counted as a
  // single entry.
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
  // At rest the centre is at the ground's top face, 1, plus half the crate, 0.5.
  EXPECT_NEAR(crate.position().y, 1.5f, 0.05f);
  EXPECT_EQ(cp.contacts, std::vector<std::string>{"ground"});
  crate.setPosition({10, 10, 0});  // moved by code: reaches the body before the next step
  w.frames(3);
  // A jump away ends the contact just as sliding off would. The x check below shows that the body
  // did not pull the object back to its old place.
  EXPECT_EQ(cp.contactEnds, std::vector<std::string>{"ground"});
  EXPECT_GT(crate.position().x, 9.9f);
}

TEST(Physics, HiddenBodyLeavesTheWorldAndComesBackWhereItsObjectIs) {
  TestWorld w;
  auto& crate = box(w, "crate", {0, 4, 0}, host::BodyType::Dynamic, 1);
  // Without gravity the crate stays at the sensor's height, so only the setPosition below can
  // bring it inside.
  crate.body()->gravityScale = 0;
  auto& sensor = box(w, "sensor", {5, 4, 0}, host::BodyType::Static, 1, true);
  auto& sp = sensor.add<Probe>();
  w.enter();
  crate.hide();
  crate.setPosition({5, 4, 0});
  w.frames(5);
  // The hidden crate is already at the sensor's position, yet no entry may be reported until it is
  // shown again.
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
  // Bit n of a mask stands for layer n, so 1u << 1 selects layer 1, the layer of both objects
  // here, and 1u << 2 selects neither.
  host::LayerMask groundOnly{1u << 1};
  host::LayerMask other{1u << 2};
  // The ground's top face is at y = 1. A circle of radius 0.5 centred at 1.4 reaches down to 0.9
  // and hits; centred at 1.6 it stops at 1.1 and misses.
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
  // Thirty moves of 0.1 carry the platform from 2 to 5. The rider goes from 0 to 3 in the world
  // and keeps its local -2, although its own body never gets a velocity.
  for (int i = 0; i < 30; ++i) {
    platform.translate({0.1f, 0, 0});
    w.frames(1, 0.02f);
  }
  EXPECT_NEAR(rider.position().x, 3, 1e-3);
  EXPECT_NEAR(rider.localPosition().x, -2, 1e-3);
  // Detaching, like parenting, must keep the world position.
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
  // At a distance of 5 nothing may be reported, so the entries checked later can only come from
  // the move.
  EXPECT_TRUE(ap.contacts3D.empty());
  b.setLocalPosition({1.2f, 0, 0});
  w.frames(3, 0.02f);
  // The volumes overlap for three frames but each side gets one entry.
  EXPECT_EQ(ap.contacts3D, std::vector<std::string>{"b"});
  EXPECT_EQ(bp.contacts3D, std::vector<std::string>{"a"});
}

TEST(Physics, SolidContactBeginsEvenWhenTheSameObjectsTriggerAreaAlreadyOverlaps) {
  TestWorld w;
  w.scene->gravity = {0, -30, 0};
  auto& rider = box(w, "rider", {0, 3, 0}, host::BodyType::Dynamic, 1);
  host::Collider2D reach;  // a trigger area reaching well below the rider's feet
  reach.width = 1;
  // From y = 3 the area reaches down to 1, level with the platform's top, while the rider's solid
  // edge is still at 2.5. The trigger pair therefore begins before the solid one.
  reach.height = 4;
  reach.trigger = true;
  rider.addCollider(reach);
  auto& platform = box(w, "platform", {0, 0, 0}, host::BodyType::Kinematic, 2);
  auto& pp = platform.add<Probe>();
  w.enter();
  w.seconds(1.5f);
  // If overlaps were counted per pair of objects without telling triggers from solids, the landing
  // would look like one more fixture of a known pair and go unreported.
  EXPECT_EQ(pp.contacts, std::vector<std::string>{"rider"});
}

TEST(Physics, Every3DPairThatOverlapsEntersOnceHoweverTheVolumesLieAndAgainAfterBeingHidden) {
  using Shape = host::Collider3D::Shape;
  // Spheres touch up to a distance of 2, the sum of their radii, and that limit counts as
  // touching. In the corner case the box corner is at (1, 1) and the sphere's centre at (1.9,
  // 1.9): about 1.27 apart, more than the radius, although their bounding boxes overlap.
  struct Case {
    const char* what;
    Shape a, b;
    host::Vec3 offset;  ///< of b from a; spheres have radius 1, boxes size 2
    bool touch;
  } cases[] = {
      {"spheres exactly touching", Shape::Sphere, Shape::Sphere, {2, 0, 0}, true},
      {"spheres apart", Shape::Sphere, Shape::Sphere, {2.1f, 0, 0}, false},
      {"boxes face to face", Shape::Box, Shape::Box, {0, 2, 0}, true},
      {"boxes apart in depth only", Shape::Box, Shape::Box, {0, 0, 2.5f}, false},
      {"boxes overlapping in depth", Shape::Box, Shape::Box, {0.5f, 0.5f, 1.5f}, true},
      {"sphere beside a box corner", Shape::Box, Shape::Sphere, {1.9f, 1.9f, 0}, false},
      {"sphere on a box face", Shape::Sphere, Shape::Box, {0, -1.9f, 0}, true},
      {"same place", Shape::Sphere, Shape::Box, {0, 0, 0}, true},
  };
  // The pairs are strung out along each axis in turn, so each is the axis the volumes are sorted on.
  for (int axis = 0; axis < 3; ++axis) {
    TestWorld w;
    std::vector<std::pair<Probe*, Probe*>> probes;
    for (size_t i = 0; i < std::size(cases); ++i) {
      const Case& c = cases[i];
      // Pairs stand 50 apart and no offset exceeds 2.5 on an axis, so volumes of different pairs
      // never meet.
      host::Vec3 at{axis == 0 ? i * 50.0f : 0, axis == 1 ? i * 50.0f : 0, axis == 2 ? i * 50.0f : 0};
      auto volume = [&](const std::string& id, Shape shape, host::Vec3 p) -> Probe& {
        auto& o = w.object(id);
        o.setLocalPosition(p);
        auto& v = o.addCollider3D();
        v.shape = shape;
        v.radius = 1;
        v.size = {2, 2, 2};
        return o.add<Probe>();
      };
      Probe& pa = volume("a" + std::to_string(i), c.a, at);
      Probe& pb = volume("b" + std::to_string(i), c.b, at + c.offset);
      probes.emplace_back(&pa, &pb);
    }
    w.enter();
    w.frames(3, 0.02f);
    for (int pass = 1; pass <= 2; ++pass) {
      for (size_t i = 0; i < std::size(cases); ++i) {
        std::vector<std::string> a, b;
        // The lists are not cleared between passes, so a touching pair must show one entry in pass
        // 1 and two in pass 2; a pair that is apart stays empty.
        if (cases[i].touch)
          for (int k = 0; k < pass; ++k) a.push_back("b" + std::to_string(i)), b.push_back("a" + std::to_string(i));
        EXPECT_EQ(probes[i].first->contacts3D, a) << cases[i].what << " along axis " << axis << ", pass " << pass;
        EXPECT_EQ(probes[i].second->contacts3D, b) << cases[i].what << " along axis " << axis << ", pass " << pass;
      }
      // Frames run while the second volume is hidden, so the pair is seen to part before it meets
      // again. Only one side is hidden, but both must report the new entry.
      for (auto& [pa, pb] : probes) pb->object().hide();
      w.frames(2, 0.02f);
      for (auto& [pa, pb] : probes) pb->object().show();
      w.frames(2, 0.02f);
    }
  }
}
