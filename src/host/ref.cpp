/*
 * Resolves a handle to its object at each use, so a destroyed one yields null or an exception.
 */
#include "host/ref.h"

#include "host/scene_object.h"

namespace host {

ObjectRef::ObjectRef(SceneObject& object) : weak_(object.weak_from_this()), raw_(&object) {}
ObjectRef::ObjectRef(SceneObject* object) {
  if (object) *this = ObjectRef(*object);
}

SceneObject* ObjectRef::get() const {
  // The expiry test comes before destroyed(), since raw_ dangles once the object is freed.
  if (!raw_ || weak_.expired() || raw_->destroyed()) return nullptr;
  return raw_;
}

SceneObject* ObjectRef::operator->() const {
  SceneObject* o = get();
  if (!o) throw MissingReference(raw_ ? "reference to a destroyed object" : "reference not set in the scene");
  return o;
}

}  // namespace host
