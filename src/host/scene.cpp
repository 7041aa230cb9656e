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
  return *objects_.back();
}

SceneObject* Scene::find(const std::string& id) const {
  for (auto& o : objects_)
    if (o->name() == id && !o->destroyed()) return o.get();
  return nullptr;
}

std::shared_ptr<SceneObject> Scene::take(SceneObject& object) {
  std::shared_ptr<SceneObject> out;
  for (auto it = objects_.begin(); it != objects_.end(); ++it)
    if (it->get() == &object) {
      out = *it;
      objects_.erase(it);
      break;
    }
  return out;
}

void Scene::adopt(std::shared_ptr<SceneObject> object) { objects_.push_back(std::move(object)); }

void Scene::purgeDestroyed() {
  std::erase_if(objects_, [](const std::shared_ptr<SceneObject>& o) { return o->destroyed(); });
}

}  // namespace host
