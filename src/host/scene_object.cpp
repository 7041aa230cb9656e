/*
 * Keeps a tree of objects whose world transforms are computed on demand by walking up the parents,
 * and whose active state is cached and pushed down. Changing a local value marks the whole subtree
 * dirty, while world setters convert into the parent's space and end in the local ones. Visibility
 * and parent changes go through refreshActive, which updates the behaviours' flags and then
 * notifies the host. Destruction marks a subtree and reports it without freeing anything here.
 */
#include "host/scene_object.h"

#include <algorithm>

#include "host/behaviour.h"
#include "host/host.h"

namespace host {

SceneObject::SceneObject(Host& host, std::string name) : host_(&host), name_(std::move(name)) {}
SceneObject::~SceneObject() = default;

void SceneObject::setShown(bool shown) {
  if (shown_ == shown) return;
  shown_ = shown;
  refreshActive();
}

void SceneObject::refreshActive() {
  // Reads the parent's cached flag, so a parent must be refreshed before its children; the
  // recursion below keeps that order.
  bool now = shown_ && !destroyed_ && inScene && (!parent_ || parent_->active_);
  if (now != active_) {
    active_ = now;
    // Flags change before the host is told, so its hooks already see the new state.
    for (auto& b : behaviours_) b->active = now;
    if (now)
      host_->objectActivated(*this);
    else
      host_->objectDeactivated(*this);
  }
  // Children may change what the parent's hooks did to them; walk a copy.
  auto kids = children_;
  for (SceneObject* c : kids) c->refreshActive();
}

void SceneObject::invalidateWorld() {
  transformDirty = true;
  for (SceneObject* c : children_) c->invalidateWorld();
}

void SceneObject::setLocalPosition(Vec3 p) {
  localPosition_ = p;
  invalidateWorld();
}

void SceneObject::setLocalRotation(Quat q) {
  localRotation_ = q;
  invalidateWorld();
}

void SceneObject::setLocalScale(Vec3 s) {
  localScale_ = s;
  invalidateWorld();
}

Vec3 SceneObject::position() const {
  if (!parent_) return localPosition_;
  Vec3 s = parent_->lossyScale();
  // Scale, then rotate, then offset: local x 3 under an unrotated parent at x 4 with scale 2 gives
  // 3 * 2 + 4 = 10.
  Vec3 scaled{localPosition_.x * s.x, localPosition_.y * s.y, localPosition_.z * s.z};
  return parent_->position() + parent_->rotation().rotate(scaled);
}

Quat SceneObject::rotation() const { return parent_ ? parent_->rotation() * localRotation_ : localRotation_; }

Vec3 SceneObject::lossyScale() const {
  if (!parent_) return localScale_;
  Vec3 s = parent_->lossyScale();
  return {s.x * localScale_.x, s.y * localScale_.y, s.z * localScale_.z};
}

void SceneObject::setPosition(Vec3 world) {
  if (!parent_) {
    setLocalPosition(world);
    return;
  }
  Vec3 rel = parent_->rotation().inverse().rotate(world - parent_->position());
  Vec3 s = parent_->lossyScale();
  // An axis the parent scales to zero has no inverse, so its local value becomes 0 instead of
  // infinity or NaN.
  auto div = [](float a, float b) { return b == 0 ? 0 : a / b; };
  setLocalPosition({div(rel.x, s.x), div(rel.y, s.y), div(rel.z, s.z)});
}

void SceneObject::translate(Vec3 v) { setPosition(position() + rotation().rotate(v)); }

void SceneObject::rotateEuler(float x, float y, float z) { setLocalRotation(localRotation_ * Quat::euler(x, y, z)); }

void SceneObject::setParent(SceneObject* parent) {
  if (parent == parent_ || parent == this) return;
  for (SceneObject* p = parent; p; p = p->parent_)
    if (p == this) return;  // would make a cycle
  // World values must be read before relinking, since they are derived through the old parent.
  Vec3 worldPos = position();
  Quat worldRot = rotation();
  Vec3 worldScale = lossyScale();
  if (parent_) std::erase(parent_->children_, this);
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  if (parent_) {
    localRotation_ = parent_->rotation().inverse() * worldRot;
    Vec3 ps = parent_->lossyScale();
    auto div = [](float a, float b) { return b == 0 ? 0 : a / b; };
    localScale_ = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
  } else {
    localRotation_ = worldRot;
    localScale_ = worldScale;
  }
  // Runs after parent_ changes, because it converts into the new parent's space; it also marks the
  // subtree dirty.
  setPosition(worldPos);
  refreshActive();
}

// Leaves active state and any former parent's child list untouched, so the child should not be
// linked elsewhere yet.
void SceneObject::addChild(SceneObject& child) {
  child.parent_ = this;
  children_.push_back(&child);
}

void SceneObject::markDestroyed() {
  if (destroyed_) return;
  bool wasActive = active_;
  // Set before the host hooks, so a refreshActive call from one cannot reactivate the object.
  destroyed_ = true;
  active_ = false;
  for (auto& b : behaviours_) b->active = false;
  if (wasActive) host_->objectDeactivated(*this);
  // Descendants are reported destroyed before their ancestor.
  for (SceneObject* c : children_) c->markDestroyed();
  host_->objectDestroyed(*this);
}

void SceneObject::unlinkFromParent() {
  if (parent_) std::erase(parent_->children_, this);
  parent_ = nullptr;
}

// As with the other single parts, a second call replaces the first and invalidates pointers to it.
SpriteRenderer& SceneObject::addSprite() { return *(sprite_ = std::make_unique<SpriteRenderer>()); }
Animator& SceneObject::addAnimator() { return *(animator_ = std::make_unique<Animator>()); }
Body2D& SceneObject::addBody(BodyType type) {
  body_ = std::make_unique<Body2D>();
  body_->type = type;
  return *body_;
}
void SceneObject::addCollider(const Collider2D& c) { colliders_.push_back(c); }
Collider3D& SceneObject::addCollider3D() { return *(collider3D_ = std::make_unique<Collider3D>()); }
AudioSource& SceneObject::addAudio() { return *(audio_ = std::make_unique<AudioSource>()); }
Camera& SceneObject::addCamera() { return *(camera_ = std::make_unique<Camera>()); }
UiControl& SceneObject::addUi() { return *(ui_ = std::make_unique<UiControl>()); }
VideoPlayer& SceneObject::addVideo() {
  video_ = std::make_unique<VideoPlayer>();
  video_->service = &host_->video();
  return *video_;
}
GlitchEffect& SceneObject::addGlitch() { return *(glitch_ = std::make_unique<GlitchEffect>()); }

void SceneObject::addBehaviour(std::unique_ptr<Behaviour> b, const ClassInfo* info) {
  // typeid of the dereferenced pointer gives the derived class, even though add() passes a base
  // pointer.
  if (!info) info = host_->registry().find(std::type_index(typeid(*b)));
  b->bind(*this, *host_, info);
  b->active = active_;
  behaviours_.push_back(std::move(b));
  // Comes last, so the host receives a bound behaviour already in the list.
  host_->behaviourAdded(*behaviours_.back());
}

}  // namespace host
