#include "host/physics.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "host/host.h"
#include "host/scene_object.h"

namespace host {

namespace {
constexpr float kRadToDeg = 57.29577951308232f;
constexpr float kDegToRad = 1.0f / kRadToDeg;

SceneObject* objectOf(b2Fixture* f) { return reinterpret_cast<SceneObject*>(f->GetUserData().pointer); }
}  // namespace

struct BodyNative {
  b2Body* body = nullptr;
  b2Body* anchor = nullptr;  ///< static body a hinge is pinned to
  size_t index = 0;          ///< place in the attach order
};

struct ContactEvent {
  SceneObject* a;
  SceneObject* b;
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
    events->push_back({a, b, ObjectRef(*a), ObjectRef(*b), sensor, begin});
  }
};

struct PhysicsWorld {
  b2World world{b2Vec2(0, -30)};
  Listener listener;
  std::vector<ContactEvent> events;
  bool muted = false;
  std::unordered_map<SceneObject*, std::unique_ptr<BodyNative>> bodies;
  std::vector<SceneObject*> order;  ///< attach order, so write-back and dispatch are stable
  bool orderHoles = false;           ///< detached entries are nulled, then compacted before a step
  /// Overlapping fixtures per object pair, counted apart for trigger areas and solid contacts so that
  /// a trigger already overlapping does not swallow the solid contact's beginning.
  std::map<std::tuple<SceneObject*, SceneObject*, bool>, int> touching;
  std::set<std::pair<SceneObject*, SceneObject*>> touching3D;
  std::vector<SceneObject*> volumes;  ///< shown objects with a 3D collider, in the order they were shown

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
  if (world_->bodies.count(&object)) return;
  Body2D* part = object.body();
  if (!part && object.colliders().empty()) return;
  auto native = std::make_unique<BodyNative>();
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
  object.syncedPosition = p;
  object.syncedAngle = angle;
  native->index = world_->order.size();
  world_->order.push_back(&object);
  world_->bodies[&object] = std::move(native);
}

void Physics2D::detach(SceneObject& object) {
  track3D(object, false);
  auto it = world_->bodies.find(&object);
  if (it == world_->bodies.end()) return;
  bool wasMuted = world_->muted;
  world_->muted = wasMuted || host_.unloading();
  world_->world.DestroyBody(it->second->body);
  if (it->second->anchor) world_->world.DestroyBody(it->second->anchor);
  world_->muted = wasMuted;
  if (object.body()) object.body()->native = nullptr;
  world_->order[it->second->index] = nullptr;
  world_->bodies.erase(it);
  world_->orderHoles = true;
  for (auto t = world_->touching.begin(); t != world_->touching.end();)
    t = (std::get<0>(t->first) == &object || std::get<1>(t->first) == &object) ? world_->touching.erase(t) : std::next(t);
}

void Physics2D::track3D(SceneObject& object, bool shown) {
  auto& v = world_->volumes;
  auto at = std::find(v.begin(), v.end(), &object);
  if (shown) {
    if (at == v.end()) v.push_back(&object);
    return;
  }
  if (at == v.end()) return;
  v.erase(at);
  for (auto t = world_->touching3D.begin(); t != world_->touching3D.end();)
    t = (t->first == &object || t->second == &object) ? world_->touching3D.erase(t) : std::next(t);
}

void Physics2D::setEnabled(SceneObject& object, bool enabled) {
  if (object.collider3D()) track3D(object, enabled);
  auto it = world_->bodies.find(&object);
  if (it == world_->bodies.end()) {
    if (enabled) attach(object);
    return;
  }
  b2Body* b = it->second->body;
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
  for (auto& [obj, native] : world_->bodies)
    if (obj->body()) obj->body()->native = nullptr;
  world_->muted = true;
  world_ = std::make_unique<PhysicsWorld>();
  setGravity(g);
  for (SceneObject* o : survivors)
    if (o->shownInHierarchy()) setEnabled(*o, true);
}

void Physics2D::step(float dt) {
  PhysicsWorld& w = *world_;
  if (w.orderHoles) {
    std::erase(w.order, nullptr);
    for (size_t i = 0; i < w.order.size(); ++i) w.bodies[w.order[i]]->index = i;
    w.orderHoles = false;
  }
  // Transforms moved by code reach their bodies.
  for (SceneObject* o : w.order) {
    b2Body* b = w.bodies[o]->body;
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
  for (SceneObject* o : w.order) {
    b2Body* b = w.bodies[o]->body;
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
    auto key = std::minmax(e.a, e.b);
    auto pair = std::make_tuple(key.first, key.second, e.sensor);
    int& n = w.touching[pair];
    if (e.begin) {
      if (++n != 1) continue;
    } else {
      if (n > 0) --n;
      if (n != 0) continue;
      w.touching.erase(pair);
    }
    SceneObject* a = e.refA.get();
    SceneObject* b = e.refB.get();
    if (e.sensor) {
      if (!e.begin || !a || !b) continue;
      host_.dispatchTrigger(*a, *b);
      if (e.refA.get() && e.refB.get()) host_.dispatchTrigger(*b, *a);
    } else if (a && b) {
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
}  // namespace

void Physics2D::step3D() {
  const std::vector<SceneObject*> objs = world_->volumes;
  std::set<std::pair<SceneObject*, SceneObject*>> now;
  std::vector<std::pair<ObjectRef, ObjectRef>> entered;
  for (size_t i = 0; i < objs.size(); ++i)
    for (size_t j = i + 1; j < objs.size(); ++j)
      if (overlaps(volumeOf(*objs[i]), volumeOf(*objs[j]))) {
        auto key = std::minmax(objs[i], objs[j]);
        now.insert({key.first, key.second});
        if (!world_->touching3D.count({key.first, key.second})) entered.emplace_back(*objs[i], *objs[j]);
      }
  world_->touching3D = std::move(now);
  for (auto& [a, b] : entered) {
    if (a.get() && b.get()) host_.dispatchContact3D(*a, *b);
    if (a.get() && b.get()) host_.dispatchContact3D(*b, *a);
  }
}

}  // namespace host
