#include "host/routine.h"

#include "host/scene_object.h"

namespace host {

void Routines::start(ObjectRef owner, Routine routine) {
  routine.resume();
  if (!routine.done()) running_.push_back({std::move(owner), std::move(routine)});
}

void Routines::advance(float dt) {
  // Routines started while advancing wait for the next frame.
  size_t n = running_.size();
  for (size_t i = 0; i < n; ++i) {
    auto& r = running_[i];
    SceneObject* o = r.owner.get();
    if (!o || !o->shownInHierarchy()) continue;
    r.routine.wait() -= dt;
    if (r.routine.wait() <= 0) r.routine.resume();
  }
  std::erase_if(running_, [](Running& r) {
    SceneObject* o = r.owner.get();
    return r.routine.done() || !o || !o->shownInHierarchy();
  });
}

}  // namespace host
