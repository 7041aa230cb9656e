/*
 * Keeps a scene's objects in two places: objects_ shares ownership in creation order, while byId_
 * maps ids to raw pointers. create fills both; take and purgeDestroyed go through forget, so the
 * index drops the pointer along with the object.
 */
#include "host/scene.h"

#include <algorithm>

namespace host {

Scene::Scene(Host& host, std::string name) : host_(host), name_(std::move(name)) {}
Scene::~Scene() = default;

SceneObject& Scene::create(const std::string& id, SceneObject* parent) {
  auto obj = std::make_shared<SceneObject>(host_, id);
  obj->order = static_cast<int>(objects_.size());
  if (parent) parent->addChild(*obj);
  objects_.push_back(obj);
  byId_.emplace(id, obj.get());
  return *objects_.back();
}

SceneObject* Scene::find(const std::string& id) const {
  auto [from, to] = byId_.equal_range(id);
  // Ids may repeat here: a destroyed object stays indexed until purged, so the search passes it
  // over for a live one.
  for (auto it = from; it != to; ++it)
    if (!it->second->destroyed()) return it->second;
  return nullptr;
}

std::shared_ptr<SceneObject> Scene::take(SceneObject& object) {
  std::shared_ptr<SceneObject> out;
  for (auto it = objects_.begin(); it != objects_.end(); ++it)
    if (it->get() == &object) {
      out = *it;
      objects_.erase(it);
      forget(object);
      break;
    }
  return out;
}

void Scene::forget(SceneObject& object) {
  // Compares addresses, since the id alone may match several objects.
  auto [from, to] = byId_.equal_range(object.name());
  for (auto it = from; it != to; ++it)
    if (it->second == &object) {
      byId_.erase(it);
      return;
    }
}

void Scene::purgeDestroyed() {
  std::erase_if(objects_, [this](const std::shared_ptr<SceneObject>& o) {
    if (!o->destroyed()) return false;
    forget(*o);
    return true;
  });
}

}  // namespace host
