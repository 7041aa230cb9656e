#pragma once
// Handles to scene objects that can tell whether the object is still alive.
#include <memory>
#include <stdexcept>
#include <string>

namespace host {

class SceneObject;

/// Thrown when a hook follows a reference to an object that is gone or was never set; the host
/// catches it around every hook, logs one error naming the behaviour, and goes on with the frame.
struct MissingReference : std::runtime_error {
  using std::runtime_error::runtime_error;
};

/// A reference to a scene object. Answers "gone" once the object is destroyed instead of dangling.
class ObjectRef {
 public:
  ObjectRef() = default;
  ObjectRef(SceneObject& object);  // NOLINT: a reference converts naturally
  ObjectRef(SceneObject* object);  // NOLINT

  SceneObject* get() const;
  bool alive() const { return get() != nullptr; }
  explicit operator bool() const { return alive(); }
  /// Throws MissingReference when the object is gone or the reference was never set.
  SceneObject* operator->() const;
  SceneObject& operator*() const { return *operator->(); }
  friend bool operator==(const ObjectRef& a, const ObjectRef& b) { return a.get() == b.get(); }

 private:
  std::weak_ptr<SceneObject> weak_;
  SceneObject* raw_ = nullptr;
};

/// A reference to a behaviour of type T on a scene object.
template <class T>
class BehaviourRef {
 public:
  BehaviourRef() = default;
  BehaviourRef(T* behaviour, ObjectRef owner) : ptr_(behaviour), owner_(owner) {}
  T* get() const { return owner_.alive() ? ptr_ : nullptr; }
  bool alive() const { return get() != nullptr; }
  explicit operator bool() const { return alive(); }
  T* operator->() const {
    if (!alive()) throw MissingReference("reference to a behaviour that is gone or not set");
    return ptr_;
  }
  T& operator*() const { return *operator->(); }
  const ObjectRef& owner() const { return owner_; }

 private:
  T* ptr_ = nullptr;
  ObjectRef owner_;
};

}  // namespace host
