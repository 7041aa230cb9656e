#pragma once
// An object of the loaded scene: shown or hidden, a transform in a hierarchy, optional parts, and the
// behaviours it carries.
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "host/math.h"
#include "host/parts.h"
#include "host/physics.h"
#include "host/ref.h"

namespace host {

class Behaviour;
class Host;
struct ClassInfo;

class SceneObject : public std::enable_shared_from_this<SceneObject> {
 public:
  SceneObject(Host& host, std::string name);
  ~SceneObject();
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;

  /// The object's id, unique in its scene.
  const std::string& name() const { return name_; }
  std::string tag = "Untagged";
  int layer = 0;

  // Shown / hidden. A hidden object hides everything below it.
  bool shown() const { return shown_; }
  void show() { setShown(true); }
  void hide() { setShown(false); }
  void setShown(bool shown);
  bool shownInHierarchy() const { return active_; }
  bool destroyed() const { return destroyed_; }

  // Hierarchy.
  SceneObject* parent() const { return parent_; }
  const std::vector<SceneObject*>& children() const { return children_; }
  /// Makes this a child of `parent` (nullptr: top level), keeping the world position and rotation.
  void setParent(SceneObject* parent);
  void detach() { setParent(nullptr); }

  // Transform: local values are relative to the parent.
  Vec3 localPosition() const { return localPosition_; }
  void setLocalPosition(Vec3 p);
  Quat localRotation() const { return localRotation_; }
  void setLocalRotation(Quat q);
  Vec3 localScale() const { return localScale_; }
  void setLocalScale(Vec3 s);
  Vec3 position() const;
  void setPosition(Vec3 world);
  Quat rotation() const;
  Vec3 lossyScale() const;
  /// Moves along the object's own axes.
  void translate(Vec3 v);
  /// Moves along the world axes.
  void translateWorld(Vec3 v) { setPosition(position() + v); }
  /// Turns about the object's own axes by Euler degrees.
  void rotateEuler(float x, float y, float z);

  // Parts (nullptr when the object has none).
  SpriteRenderer* sprite() const { return sprite_.get(); }
  Animator* animator() const { return animator_.get(); }
  Body2D* body() const { return body_.get(); }
  const std::vector<Collider2D>& colliders() const { return colliders_; }
  Collider3D* collider3D() const { return collider3D_.get(); }
  AudioSource* audio() const { return audio_.get(); }
  Camera* camera() const { return camera_.get(); }
  UiControl* ui() const { return ui_.get(); }
  VideoPlayer* video() const { return video_.get(); }
  GlitchEffect* glitch() const { return glitch_.get(); }

  SpriteRenderer& addSprite();
  Animator& addAnimator();
  Body2D& addBody(BodyType type = BodyType::Dynamic);
  void addCollider(const Collider2D& c);
  Collider3D& addCollider3D();
  AudioSource& addAudio();
  Camera& addCamera();
  UiControl& addUi();
  VideoPlayer& addVideo();
  GlitchEffect& addGlitch();

  // Behaviours.
  template <class T>
  T& add() {
    auto b = std::make_unique<T>();
    T& ref = *b;
    addBehaviour(std::move(b), nullptr);
    return ref;
  }
  void addBehaviour(std::unique_ptr<Behaviour> b, const ClassInfo* info);
  template <class T>
  T* find() const {
    for (auto& b : behaviours_)
      if (auto* t = dynamic_cast<T*>(b.get())) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Behaviour>>& behaviours() const { return behaviours_; }

  Host& host() const { return *host_; }

  // Host side.
  void addChild(SceneObject& child);  ///< plain parenting while building (local values kept)
  void markDestroyed();
  void unlinkFromParent();
  void refreshActive();
  bool inScene = false;  ///< has entered the running scene
  int order = 0;         ///< file order in its scene
  bool transformDirty = true;
  Vec3 syncedPosition;   ///< world position last exchanged with the physics body
  float syncedAngle = 0;
  BodyNative* physicsBody = nullptr;  ///< owned by the physics world; null while the object has no body

 private:
  void invalidateWorld();

  Host* host_;
  std::string name_;
  bool shown_ = true;
  bool active_ = false;
  bool destroyed_ = false;
  SceneObject* parent_ = nullptr;
  std::vector<SceneObject*> children_;
  Vec3 localPosition_;
  Quat localRotation_;
  Vec3 localScale_{1, 1, 1};

  std::unique_ptr<SpriteRenderer> sprite_;
  std::unique_ptr<Animator> animator_;
  std::unique_ptr<Body2D> body_;
  std::vector<Collider2D> colliders_;
  std::unique_ptr<Collider3D> collider3D_;
  std::unique_ptr<AudioSource> audio_;
  std::unique_ptr<Camera> camera_;
  std::unique_ptr<UiControl> ui_;
  std::unique_ptr<VideoPlayer> video_;
  std::unique_ptr<GlitchEffect> glitch_;
  std::vector<std::unique_ptr<Behaviour>> behaviours_;
};

}  // namespace host
