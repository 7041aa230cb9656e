#include "host/physics.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "host/host.h"
#include "host/scene_object.h"

#if LLAVERO_BOX2D_SHARED
// Box2D times each step for its profile (b2World::GetProfile), which nothing here reads; on Linux
// every timer read is a gettimeofday, a dozen a step, about a sixth of a headless frame. A shared
// Box2D reaches its timer through the dynamic linker, so these definitions stand in for its own.
b2Timer::b2Timer() {}
void b2Timer::Reset() {}
float b2Timer::GetMilliseconds() const { return 0; }
#endif

namespace host {

namespace {
constexpr float kRadToDeg = 57.29577951308232f;
constexpr float kDegToRad = 1.0f / kRadToDeg;

SceneObject* objectOf(b2Fixture* f) { return reinterpret_cast<SceneObject*>(f->GetUserData().pointer); }
}  // namespace

struct BodyNative {
  SceneObject* object = nullptr;
  b2Body* body = nullptr;
  b2Body* anchor = nullptr;  ///< static body a hinge is pinned to
  size_t index = 0;          ///< place in the attach order
  /// Overlapping fixtures per other object, counted apart for solid contacts [0] and trigger areas [1]
  /// so that a trigger already overlapping does not swallow the solid contact's beginning. Kept on
  /// both sides, so a body's end touches only its own pairs.
  std::unordered_map<SceneObject*, std::array<int, 2>> touching;
};

struct ContactEvent {
  ObjectRef refA, refB;
  bool sensor;
  bool begin;
};

class Listener : public b2ContactListener {
 public:
  std::vector<ContactEvent>* events = nullptr;
  bool* muted = nullptr;
  void BeginContact(b2Contact* c) override { record(c, true); }
  void EndContact(b2Contact* c) override { record(c, false); }

 private:
  void record(b2Contact* c, bool begin) {
    if (*muted) return;
    SceneObject* a = objectOf(c->GetFixtureA());
    SceneObject* b = objectOf(c->GetFixtureB());
    if (!a || !b || a == b) return;
    bool sensor = c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor();
    events->push_back({ObjectRef(*a), ObjectRef(*b), sensor, begin});
  }
};

/// A shown 3D volume. The serial is new each time the object is shown, so the pairs it was in before
/// it was hidden never match again and it enters them afresh.
struct TrackedVolume {
  SceneObject* object;
  uint64_t serial;
};

struct PhysicsWorld {
  b2World world{b2Vec2(0, -30)};
  Listener listener;
  std::vector<ContactEvent> events;
  bool muted = false;
  std::vector<std::unique_ptr<BodyNative>> bodies;  ///< attach order, so write-back and dispatch are stable
  bool bodyHoles = false;  ///< detached entries are nulled, then compacted before a step
  std::vector<TrackedVolume> volumes;  ///< in the order they were shown; hidden ones nulled, then compacted
  std::unordered_map<SceneObject*, size_t> volumeAt;
  bool volumeHoles = false;
  uint64_t nextSerial = 1;
  std::vector<std::pair<uint64_t, uint64_t>> touching3D;  ///< sorted serial pairs

  PhysicsWorld() {
    listener.events = &events;
    listener.muted = &muted;
    world.SetContactListener(&listener);
    world.SetAllowSleeping(false);  // a body left resting on a platform that moves away must fall
  }
};

// --- Body2D -------------------------------------------------------------------------------------

Vec3 Body2D::velocity() const {
  if (native && native->body) {
    b2Vec2 v = native->body->GetLinearVelocity();
    return {v.x, v.y, 0};
  }
  return pendingVelocity;
}

void Body2D::setVelocity(Vec3 v) {
  pendingVelocity = v;
  hasPendingVelocity = true;
  if (native && native->body) native->body->SetLinearVelocity(b2Vec2(v.x, v.y));
}

float Body2D::angularVelocity() const {
  if (native && native->body) return native->body->GetAngularVelocity() * kRadToDeg;
  return pendingAngular;
}

void Body2D::setAngularVelocity(float deg) {
  pendingAngular = deg;
  hasPendingAngular = true;
  if (native && native->body) native->body->SetAngularVelocity(deg * kDegToRad);
}

// --- Physics2D ----------------------------------------------------------------------------------

Physics2D::Physics2D(Host& host) : host_(host), world_(std::make_unique<PhysicsWorld>()) {}
Physics2D::~Physics2D() = default;

void Physics2D::setGravity(Vec3 g) { world_->world.SetGravity(b2Vec2(g.x, g.y)); }
Vec3 Physics2D::gravity() const {
  b2Vec2 g = world_->world.GetGravity();
  return {g.x, g.y, 0};
}

void Physics2D::attach(SceneObject& object) {
  if (object.physicsBody) return;
  Body2D* part = object.body();
  if (!part && object.colliders().empty()) return;
  auto native = std::make_unique<BodyNative>();
  native->object = &object;
  b2BodyDef def;
  BodyType type = part ? part->type : BodyType::Static;
  def.type = type == BodyType::Dynamic ? b2_dynamicBody : type == BodyType::Kinematic ? b2_kinematicBody : b2_staticBody;
  Vec3 p = object.position();
  float angle = object.rotation().zDegrees() * kDegToRad;
  def.position.Set(p.x, p.y);
  def.angle = angle;
  if (part) {
    def.gravityScale = part->gravityScale;
    def.fixedRotation = part->fixedRotation;
    def.linearDamping = part->linearDamping;
    if (part->hasPendingVelocity) def.linearVelocity.Set(part->pendingVelocity.x, part->pendingVelocity.y);
    if (part->hasPendingAngular) def.angularVelocity = part->pendingAngular * kDegToRad;
  }
  def.enabled = object.shownInHierarchy();
  native->body = world_->world.CreateBody(&def);

  Vec3 s = object.lossyScale();
  float sx = std::fabs(s.x), sy = std::fabs(s.y);
  for (const Collider2D& c : object.colliders()) {
    b2FixtureDef fd;
    b2PolygonShape box;
    b2CircleShape circle;
    if (c.shape == Collider2D::Shape::Box) {
      box.SetAsBox(std::max(0.001f, c.width * sx * 0.5f), std::max(0.001f, c.height * sy * 0.5f),
                   b2Vec2(c.offset.x * s.x, c.offset.y * s.y), 0);
      fd.shape = &box;
    } else {
      circle.m_radius = std::max(0.001f, c.radius * std::max(sx, sy));
      circle.m_p.Set(c.offset.x * s.x, c.offset.y * s.y);
      fd.shape = &circle;
    }
    fd.isSensor = c.trigger;
    fd.friction = c.friction;
    fd.density = c.density;
    fd.userData.pointer = reinterpret_cast<uintptr_t>(&object);
    native->body->CreateFixture(&fd);
  }
  if (part && part->hasHinge) {
    b2BodyDef ad;
    native->anchor = world_->world.CreateBody(&ad);
    b2RevoluteJointDef jd;
    jd.Initialize(native->anchor, native->body, b2Vec2(part->hinge.x, part->hinge.y));
    world_->world.CreateJoint(&jd);
  }
  if (part) part->native = native.get();
  object.physicsBody = native.get();
  object.syncedPosition = p;
  object.syncedAngle = angle;
  native->index = world_->bodies.size();
  world_->bodies.push_back(std::move(native));
}

void Physics2D::detach(SceneObject& object) {
  track3D(object, false);
  BodyNative* native = object.physicsBody;
  if (!native) return;
  bool wasMuted = world_->muted;
  world_->muted = wasMuted || host_.unloading();
  world_->world.DestroyBody(native->body);
  if (native->anchor) world_->world.DestroyBody(native->anchor);
  world_->muted = wasMuted;
  for (auto& [other, counts] : native->touching) other->physicsBody->touching.erase(&object);
  if (object.body()) object.body()->native = nullptr;
  object.physicsBody = nullptr;
  world_->bodies[native->index].reset();
  world_->bodyHoles = true;
}

void Physics2D::track3D(SceneObject& object, bool shown) {
  auto at = world_->volumeAt.find(&object);
  if (shown) {
    if (at != world_->volumeAt.end()) return;
    world_->volumeAt.emplace(&object, world_->volumes.size());
    world_->volumes.push_back({&object, world_->nextSerial++});
    return;
  }
  if (at == world_->volumeAt.end()) return;
  world_->volumes[at->second].object = nullptr;
  world_->volumeAt.erase(at);
  world_->volumeHoles = true;
}

void Physics2D::setEnabled(SceneObject& object, bool enabled) {
  if (object.collider3D()) track3D(object, enabled);
  if (!object.physicsBody) {
    if (enabled) attach(object);
    return;
  }
  b2Body* b = object.physicsBody->body;
  if (enabled && !b->IsEnabled()) {
    Vec3 p = object.position();
    float angle = object.rotation().zDegrees() * kDegToRad;
    b->SetTransform(b2Vec2(p.x, p.y), angle);
    object.syncedPosition = p;
    object.syncedAngle = angle;
  }
  bool wasMuted = world_->muted;
  world_->muted = wasMuted || host_.unloading();
  b->SetEnabled(enabled);
  world_->muted = wasMuted;
}

void Physics2D::reset(const std::vector<SceneObject*>& survivors) {
  // Destroying bodies one by one costs a walk of Box2D's move buffer each; a new world costs nothing.
  Vec3 g = gravity();
  for (auto& native : world_->bodies) {
    if (!native) continue;
    if (native->object->body()) native->object->body()->native = nullptr;
    native->object->physicsBody = nullptr;
  }
  world_->muted = true;
  world_ = std::make_unique<PhysicsWorld>();
  setGravity(g);
  for (SceneObject* o : survivors)
    if (o->shownInHierarchy()) setEnabled(*o, true);
}

void Physics2D::step(float dt) {
  PhysicsWorld& w = *world_;
  if (w.bodyHoles) {
    std::erase(w.bodies, nullptr);
    for (size_t i = 0; i < w.bodies.size(); ++i) w.bodies[i]->index = i;
    w.bodyHoles = false;
  }
  // Transforms moved by code reach their bodies.
  for (auto& native : w.bodies) {
    SceneObject* o = native->object;
    b2Body* b = native->body;
    if (!b->IsEnabled()) continue;
    Vec3 p = o->position();
    float angle = o->rotation().zDegrees() * kDegToRad;
    if (p.x != o->syncedPosition.x || p.y != o->syncedPosition.y || angle != o->syncedAngle) {
      b->SetTransform(b2Vec2(p.x, p.y), angle);
      o->syncedPosition = p;
      o->syncedAngle = angle;
    }
  }
  w.world.Step(dt, 8, 3);
  // Bodies write back (world to local through the parent).
  for (auto& native : w.bodies) {
    SceneObject* o = native->object;
    b2Body* b = native->body;
    if (!b->IsEnabled() || b->GetType() == b2_staticBody) continue;
    b2Vec2 bp = b->GetPosition();
    Vec3 p = o->position();
    if (bp.x != p.x || bp.y != p.y) o->setPosition({bp.x, bp.y, p.z});
    if (!b->IsFixedRotation()) {
      float deg = b->GetAngle() * kRadToDeg;
      Quat world = Quat::euler(0, 0, deg);
      o->setLocalRotation(o->parent() ? o->parent()->rotation().inverse() * world : world);
    }
    o->syncedPosition = o->position();
    o->syncedAngle = b->GetAngle();
  }
  // Contact events, after the step: one entry per object pair however many fixtures touch.
  auto events = std::move(w.events);
  w.events.clear();
  for (auto& e : events) {
    // A destroyed object's pairs went with its body, and it hears nothing more.
    SceneObject* a = e.refA.get();
    SceneObject* b = e.refB.get();
    if (!a || !b || !a->physicsBody || !b->physicsBody) continue;
    auto& mine = a->physicsBody->touching;
    auto& theirs = b->physicsBody->touching;
    int& n = mine[b][e.sensor];
    if (e.begin) {
      ++n;
    } else if (n > 0) {
      --n;
    }
    int count = n;
    theirs[a][e.sensor] = count;
    if (mine[b] == std::array<int, 2>{}) {
      mine.erase(b);
      theirs.erase(a);
    }
    if (count != (e.begin ? 1 : 0)) continue;
    if (e.sensor) {
      if (!e.begin) continue;
      host_.dispatchTrigger(*a, *b);
      if (e.refA.get() && e.refB.get()) host_.dispatchTrigger(*b, *a);
    } else {
      host_.dispatchContact(*a, *b, e.begin);
      if (e.refA.get() && e.refB.get()) host_.dispatchContact(*b, *a, e.begin);
    }
  }
}

bool Physics2D::overlapCircle(Vec3 point, float radius, LayerMask mask) const {
  struct Query : b2QueryCallback {
    b2CircleShape circle;
    b2Transform xf;
    LayerMask mask;
    bool found = false;
    bool ReportFixture(b2Fixture* f) override {
      if (f->IsSensor()) return true;
      SceneObject* o = objectOf(f);
      if (!o || !o->shownInHierarchy() || !mask.contains(o->layer)) return true;
      for (int child = 0; child < f->GetShape()->GetChildCount(); ++child)
        if (b2TestOverlap(&circle, 0, f->GetShape(), child, xf, f->GetBody()->GetTransform())) {
          found = true;
          return false;
        }
      return true;
    }
  } q;
  q.circle.m_radius = radius;
  q.circle.m_p.SetZero();
  q.xf.Set(b2Vec2(point.x, point.y), 0);
  q.mask = mask;
  b2AABB box;
  box.lowerBound.Set(point.x - radius, point.y - radius);
  box.upperBound.Set(point.x + radius, point.y + radius);
  world_->world.QueryAABB(&q, box);
  return q.found;
}

namespace {
struct Volume {
  bool sphere;
  Vec3 center;
  float radius;
  Vec3 half;
};

Volume volumeOf(const SceneObject& o) {
  const Collider3D& c = *o.collider3D();
  Vec3 s = o.lossyScale();
  Vec3 center = o.position() + o.rotation().rotate({c.center.x * s.x, c.center.y * s.y, c.center.z * s.z});
  float m = std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
  return {c.shape == Collider3D::Shape::Sphere, center, c.radius * m,
          {std::fabs(c.size.x * s.x) / 2, std::fabs(c.size.y * s.y) / 2, std::fabs(c.size.z * s.z) / 2}};
}

bool overlaps(const Volume& a, const Volume& b) {
  if (a.sphere && b.sphere) {
    float r = a.radius + b.radius;
    return (a.center - b.center).sqrMagnitude() <= r * r;
  }
  if (!a.sphere && !b.sphere) {
    Vec3 d = a.center - b.center;
    return std::fabs(d.x) <= a.half.x + b.half.x && std::fabs(d.y) <= a.half.y + b.half.y &&
           std::fabs(d.z) <= a.half.z + b.half.z;
  }
  const Volume& s = a.sphere ? a : b;
  const Volume& box = a.sphere ? b : a;
  Vec3 c{std::clamp(s.center.x, box.center.x - box.half.x, box.center.x + box.half.x),
         std::clamp(s.center.y, box.center.y - box.half.y, box.center.y + box.half.y),
         std::clamp(s.center.z, box.center.z - box.half.z, box.center.z + box.half.z)};
  return (c - s.center).sqrMagnitude() <= s.radius * s.radius;
}

/// A volume's box on the world axes, a little wider than the volume so that rounding never drops a
/// pair the exact test would keep.
struct Bounds {
  std::array<float, 3> lo, hi;
  bool valid;  ///< false when a coordinate is not a number: such a volume meets nothing
  bool meets(const Bounds& o) const {
    for (int k = 0; k < 3; ++k)
      if (o.lo[k] > hi[k] || lo[k] > o.hi[k]) return false;
    return true;
  }
};

Bounds boundsOf(const Volume& v) {
  const std::array<float, 3> c{v.center.x, v.center.y, v.center.z};
  const std::array<float, 3> h = v.sphere ? std::array<float, 3>{v.radius, v.radius, v.radius}
                                          : std::array<float, 3>{v.half.x, v.half.y, v.half.z};
  Bounds b{};
  b.valid = true;
  for (int k = 0; k < 3; ++k) {
    float pad = 1e-4f * (1 + std::fabs(c[k]) + h[k]);
    b.lo[k] = c[k] - h[k] - pad;
    b.hi[k] = c[k] + h[k] + pad;
    if (std::isnan(b.lo[k]) || std::isnan(b.hi[k])) {
      b.valid = false;
      b.lo[k] = b.hi[k] = 0;
    }
  }
  return b;
}

int sweepAxis(const std::vector<Bounds>& bounds) {
  std::array<float, 3> lo{}, hi{};
  lo.fill(INFINITY);
  hi.fill(-INFINITY);
  for (const Bounds& b : bounds)
    for (int k = 0; k < 3; ++k) {
      lo[k] = std::min(lo[k], b.lo[k]);
      hi[k] = std::max(hi[k], b.lo[k]);
    }
  int axis = 0;
  for (int k = 1; k < 3; ++k)
    if (hi[k] - lo[k] > hi[axis] - lo[axis]) axis = k;
  return axis;
}
}  // namespace

void Physics2D::step3D() {
  PhysicsWorld& w = *world_;
  if (w.volumeHoles) {
    std::erase_if(w.volumes, [](const TrackedVolume& v) { return !v.object; });
    for (size_t i = 0; i < w.volumes.size(); ++i) w.volumeAt[w.volumes[i].object] = i;
    w.volumeHoles = false;
  }
  const std::vector<TrackedVolume> tracked = w.volumes;  // hooks below may show or hide volumes
  const size_t n = tracked.size();
  std::vector<Volume> shapes;
  std::vector<Bounds> bounds;
  shapes.reserve(n);
  bounds.reserve(n);
  for (const TrackedVolume& t : tracked) {
    shapes.push_back(volumeOf(*t.object));
    bounds.push_back(boundsOf(shapes.back()));
  }
  // Sweep along the axis the volumes spread most on: only neighbours along it are tested in full.
  int axis = sweepAxis(bounds);
  std::vector<size_t> byLow(n);
  for (size_t i = 0; i < n; ++i) byLow[i] = i;
  std::sort(byLow.begin(), byLow.end(), [&](size_t x, size_t y) { return bounds[x].lo[axis] < bounds[y].lo[axis]; });
  std::vector<std::pair<size_t, size_t>> pairs;
  for (size_t k = 0; k < n; ++k) {
    size_t i = byLow[k];
    if (!bounds[i].valid) continue;
    for (size_t m = k + 1; m < n && bounds[byLow[m]].lo[axis] <= bounds[i].hi[axis]; ++m) {
      size_t j = byLow[m];
      if (bounds[j].valid && bounds[i].meets(bounds[j]) && overlaps(shapes[i], shapes[j]))
        pairs.emplace_back(std::min(i, j), std::max(i, j));
    }
  }
  // Entries go out in the order the volumes were shown, pair by pair.
  std::sort(pairs.begin(), pairs.end());
  std::vector<std::pair<uint64_t, uint64_t>> now;
  std::vector<std::pair<ObjectRef, ObjectRef>> entered;
  now.reserve(pairs.size());
  for (auto [i, j] : pairs) {
    auto key = std::minmax(tracked[i].serial, tracked[j].serial);
    now.emplace_back(key.first, key.second);
    if (!std::binary_search(w.touching3D.begin(), w.touching3D.end(), now.back()))
      entered.emplace_back(*tracked[i].object, *tracked[j].object);
  }
  std::sort(now.begin(), now.end());
  w.touching3D = std::move(now);
  for (auto& [a, b] : entered) {
    if (a.get() && b.get()) host_.dispatchContact3D(*a, *b);
    if (a.get() && b.get()) host_.dispatchContact3D(*b, *a);
  }
}

}  // namespace host
