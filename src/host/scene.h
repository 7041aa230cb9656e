#pragma once
// One scene: a name and its objects in file order. Built by the scene loader or by a test, then
// entered into the host.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "host/math.h"
#include "host/scene_object.h"

namespace host {

class Host;

class Scene {
 public:
  Scene(Host& host, std::string name);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  /// Creates an object at the end of the file order, as a child of `parent` when given.
  SceneObject& create(const std::string& id, SceneObject* parent = nullptr);
  /// The object with this id, or nullptr.
  SceneObject* find(const std::string& id) const;
  const std::vector<std::shared_ptr<SceneObject>>& objects() const { return objects_; }

  Vec3 gravity{0, -30, 0};
  std::string file;  ///< the file it came from, for messages

  // Host side.
  std::shared_ptr<SceneObject> take(SceneObject& object);  ///< removes it from this scene
  void purgeDestroyed();

 private:
  void forget(SceneObject& object);

  Host& host_;
  std::string name_;
  std::vector<std::shared_ptr<SceneObject>> objects_;
  std::unordered_multimap<std::string, SceneObject*> byId_;
};

}  // namespace host
