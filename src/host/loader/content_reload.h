#pragma once
// A designer's running game follows the content folder: a changed scene, prefab or layers file
// builds the running scene again in place (objects keep where they are unless the edit moved them,
// kept objects such as the game state are not touched), changed art and sounds are read again, and
// an edit the content check refuses leaves the last good version running and is shown until fixed.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "host/loader/content_watch.h"
#include "host/loader/scene_file.h"

namespace host {

/// What a window does after a change: read these again, and show these errors over the game.
struct ContentChanges {
  std::vector<std::string> sprites;  ///< sprite names whose art changed
  std::vector<std::string> sounds;   ///< clips whose sound changed
  std::vector<std::string> errors;   ///< the content check's errors now; empty once the content is good
};

/// Puts first the errors of the scene file `sceneFile` ("scenes/X.json") and of what it is built
/// from there (its prefabs' errors name it as their instance's file), then those of its other files
/// (`files`, its layers and prefabs), then the rest, each group in its order: the box over the game
/// shows only the first few.
void runningSceneFirst(std::vector<std::string>& errors, const std::string& sceneFile, const std::set<std::string>& files);

class ContentReload {
 public:
  /// Takes over the host's scene source (in place of useAssets), so call it before the first scene loads.
  ContentReload(Host& host, const Assets& assets, ContentWatch::Backend backend = ContentWatch::Backend::Native);

  /// Takes in what changed since the last call and reloads what uses it; true when anything changed
  /// (and at the first call, for the errors the content started with), `changes` then saying what.
  /// Between frames only (it may enter the scene again).
  bool update(ContentChanges& changes);
  /// The content check's errors as of the last change.
  const std::vector<std::string>& errors() const { return errors_; }
  const Assets& assets() const { return assets_; }
  bool native() const { return watch_.native(); }

 private:
  void useSource();
  /// Runs the content check over `fresh`, after the problems of indexing it, and logs each new error.
  void check(Assets fresh, std::vector<std::string> errors);
  /// Builds the running scene again from its file; false (and the scene left running) when it
  /// cannot be built.
  bool rebuild();

  Host& host_;
  Assets assets_;
  ContentWatch watch_;
  std::vector<std::string> errors_;
  bool told_ = false;  ///< update() has handed the errors over once
  /// Where each object of the running scene stood as its file placed it: an object the file still
  /// places there stays where the game moved it.
  std::map<std::string, Vec3> placed_;
};

}  // namespace host
