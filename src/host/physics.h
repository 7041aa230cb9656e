#pragma once
// 2D physics facade over Box2D, and a simple 3D contact report. Game code sees only these types.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host/math.h"

namespace host {

class SceneObject;
class Host;

enum class BodyType { Static, Kinematic, Dynamic };

struct Collider2D {
  enum class Shape { Box, Circle } shape = Shape::Box;
  float width = 1, height = 1;  ///< box size in world units
  float radius = 0.5f;          ///< circle radius in world units
  Vec3 offset;                  ///< from the object's position
  bool trigger = false;         ///< a trigger area (sensor): reports entries, blocks nothing
  float friction = 0.4f;
  float density = 1;
};

struct Collider3D {
  enum class Shape { Sphere, Box } shape = Shape::Sphere;
  float radius = 0.5f;
  Vec3 size{1, 1, 1};
  Vec3 center;
};

/// Set of named layers (assets/layers.json), one bit per layer.
struct LayerMask {
  uint32_t bits = 0;
  bool contains(int layer) const { return layer >= 0 && layer < 32 && (bits >> layer) & 1u; }
};

struct BodyNative;

/// The 2D body of a scene object. Velocities are in units per second, angular velocity in degrees per
/// second counter-clockwise positive.
class Body2D {
 public:
  BodyType type = BodyType::Dynamic;
  float gravityScale = 1;
  bool fixedRotation = false;
  float linearDamping = 0;
  bool hasHinge = false;  ///< pinned to the world at `hinge` (world point) by a revolute joint
  Vec3 hinge;

  Vec3 velocity() const;
  void setVelocity(Vec3 v);
  float angularVelocity() const;
  void setAngularVelocity(float degreesPerSecond);

  BodyNative* native = nullptr;  ///< owned by the physics world
  Vec3 pendingVelocity;          ///< kept until the body exists
  float pendingAngular = 0;
  bool hasPendingVelocity = false, hasPendingAngular = false;
};

struct PhysicsWorld;

/// The physics world of the host: one per host, bodies come and go with their objects.
class Physics2D {
 public:
  explicit Physics2D(Host& host);
  ~Physics2D();
  Physics2D(const Physics2D&) = delete;
  Physics2D& operator=(const Physics2D&) = delete;

  /// Whether any non-trigger collider on a layer of `mask` overlaps the circle.
  bool overlapCircle(Vec3 point, float radius, LayerMask mask) const;
  void setGravity(Vec3 g);
  Vec3 gravity() const;

  // Host side.
  void attach(SceneObject& object);  ///< creates the body and fixtures of an object
  void detach(SceneObject& object);  ///< destroys them
  void setEnabled(SceneObject& object, bool enabled);
  /// Pushes moved transforms to bodies, steps, writes bodies back, then dispatches contact events.
  void step(float dt);
  void step3D();
  /// A scene unload (or the host's end): a fresh world, keeping only the bodies of `survivors`
  /// (objects kept across loads), without reporting contact ends.
  void reset(const std::vector<SceneObject*>& survivors);

 private:
  void track3D(SceneObject& object, bool shown);

  Host& host_;
  std::unique_ptr<PhysicsWorld> world_;
};

}  // namespace host
