#pragma once
// The base of every game class. Hooks are empty by default; the host calls them at fixed moments.
#include <string>

#include "host/ref.h"

namespace host {

class SceneObject;
class Host;
struct ClassInfo;

class Behaviour {
 public:
  virtual ~Behaviour() = default;

  /// Once, when the object is first shown in a loaded scene.
  virtual void onCreate() {}
  /// Once, before the first physics step or frame in which the object is shown.
  virtual void onStart() {}
  /// Once per drawn frame.
  virtual void onFrame() {}
  /// Once per fixed physics step (frame time is the step length inside it).
  virtual void onPhysicsStep() {}
  /// Another collider entered one of this object's trigger areas, or this object entered one.
  virtual void onTriggerEnter(SceneObject& /*other*/) {}
  virtual void onContact(SceneObject& /*other*/) {}
  virtual void onContactEnd(SceneObject& /*other*/) {}
  virtual void onContact3D(SceneObject& /*other*/) {}

  SceneObject& object() const { return *object_; }
  Host& host() const { return *host_; }
  /// Seconds of game time of this frame (time-scaled), or the step length inside a physics step.
  float frameTime() const;
  /// The registered class name, or "" for a behaviour added by code without registration.
  const std::string& className() const;
  const ClassInfo* classInfo() const { return info_; }

 private:
  // The host's bookkeeping: a game class cannot reach it.
  friend class Host;
  friend class SceneObject;
  void bind(SceneObject& object, Host& host, const ClassInfo* info) {
    object_ = &object;
    host_ = &host;
    info_ = info;
  }
  /// Mirrors the object's shownInHierarchy(), so the hook loop stays inside the behaviour list.
  bool active = false;
  bool created = false;
  bool started = false;
  bool failed = false;  ///< a hook threw MissingReference; logged once

  SceneObject* object_ = nullptr;
  Host* host_ = nullptr;
  const ClassInfo* info_ = nullptr;
};

}  // namespace host
