#pragma once
// Scene files: assets/scenes/<file>.json, each declaring its scene name; prefabs in assets/prefabs/;
// layer names in assets/layers.json. Loading validates everything and names file, object, behaviour
// and field in each error.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "host/host.h"

namespace host {

struct Assets {
  std::string root;
  std::vector<std::string> layers;            ///< index is the layer number
  bool layersRead = true;                     ///< false: layers.json is there but refused or broken
  std::map<std::string, std::string> scenes;  ///< declared scene name -> file path
  std::set<std::string> sprites;              ///< names found in sprites/ (empty: not checked)
  std::set<std::string> sounds;               ///< names found in sounds/ (empty: not checked)
  std::set<std::string> videos;               ///< names found in video/ (empty: not checked)

  /// Indexes a content folder; problems (a broken layers file, two files declaring one scene name)
  /// go to `errors`.
  static Assets open(const std::string& root, std::vector<std::string>& errors);
  int layer(const std::string& name) const;
  std::set<std::string> sceneNames() const;
};

/// Builds a scene from JSON text; nullptr when there are errors (all of them are listed).
/// With `requireSet` (the content check) a required field the file leaves unset is an error too;
/// a game that loads such a scene runs it, and the behaviour reports the missing reference when used.
std::unique_ptr<Scene> parseScene(Host& host, const Assets& assets, const std::string& text, const std::string& file,
                                  std::vector<std::string>& errors, bool requireSet = false);
std::unique_ptr<Scene> loadSceneFile(Host& host, const Assets& assets, const std::string& path,
                                     std::vector<std::string>& errors, bool requireSet = false);
/// Loads scenes by their declared names from this content (a copy of it, or the one shared).
SceneSource sceneSource(const Assets& assets);
SceneSource sceneSource(std::shared_ptr<const Assets> assets);
/// Points the host's scene manager at the content: names are looked up, never turned into paths.
/// A start shares its index rather than copy every name in it.
void useAssets(Host& host, const Assets& assets);
void useAssets(Host& host, std::shared_ptr<const Assets> assets);

}  // namespace host
