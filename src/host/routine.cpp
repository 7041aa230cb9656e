/*
 * Runs coroutines in steps of game time. start resumes a new one up to its first wait and stores
 * it if unfinished; advance then takes dt off the stored waits and resumes those that have run
 * out. After a resume, report looks for an exception that ended the routine.
 */
#include "host/routine.h"

#include "host/host.h"
#include "host/scene_object.h"

namespace host {

void Routines::start(ObjectRef owner, Routine routine) {
  Running r{std::move(owner), std::move(routine)};
  r.routine.resume();
  report(r);
  if (!r.routine.done()) running_.push_back(std::move(r));
}

void Routines::report(Running& r) {
  if (!r.routine.error()) return;
  // A routine that follows a missing reference ends; the game goes on.
  SceneObject* o = r.owner.get();
  std::string where = o ? " on '" + o->name() + "'" : "";
  try {
    std::rethrow_exception(r.routine.error());
  } catch (const std::exception& e) {
    if (o) o->host().log().error("routine" + where + " stopped: " + e.what());
  }
}

void Routines::advance(float dt) {
  // Routines started while advancing wait for the next frame.
  size_t n = running_.size();
  for (size_t i = 0; i < n; ++i) {
    auto& r = running_[i];
    SceneObject* o = r.owner.get();
    if (!o || !o->shownInHierarchy()) continue;
    // The first advance leaves the wait alone, so dt does not shorten it.
    if (r.fresh) {
      r.fresh = false;
      continue;
    }
    r.routine.wait() -= dt;
    if (r.routine.wait() <= 0) {
      r.routine.resume();
      report(r);
    }
  }
  std::erase_if(running_, [](Running& r) {
    SceneObject* o = r.owner.get();
    return r.routine.done() || !o || !o->shownInHierarchy();
  });
}

}  // namespace host
