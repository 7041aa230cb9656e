#pragma once
// Moving an object in the running game writes its new place back into its scene file: only the
// object's "position" changes in the text, every other byte stays as the designer wrote it, and the
// file is replaced whole and crash-safe, as saves are. The last moves can be undone.
#include <string>
#include <vector>

#include "host/math.h"

namespace host {

class SceneObject;

/// `text` (a scene file) with the "position" of the object `id` written as `at` ([x, y], or
/// [x, y, z] when z is not 0), or one added after the object's opening brace when it has none.
/// `before` is what the position's value was ("" when there was none). False with `why` when the
/// text is not a scene, or no object of the file has that id (a prefab's objects are in its file).
bool writePosition(std::string& text, const std::string& id, Vec3 at, std::string& before, std::string& why);

/// The object of the running game whose "position" in the scene file at `path` places `object`:
/// itself when the file gives its id, else the prefab instance it was built from (a prefab's objects
/// are named under their instance, "player.pie"). Null with `why` when the file is read-only, places
/// neither (an object the game's code made, one kept from another scene) or gives the id twice.
SceneObject* placedObject(const std::string& path, SceneObject& object, std::string& why);

/// Moves written to scene files, the last one undone first.
class PositionEdits {
 public:
  /// Writes `at` as the position of `id` in the scene file at `path`; a read-only file is refused.
  bool move(const std::string& path, const std::string& id, Vec3 at, std::string& why);
  /// Puts the last move's object back where its file had it (the value as it was written, or no
  /// position); false with `why` when there is none, or the file no longer places the object.
  bool undo(std::string& why);
  bool empty() const { return done_.empty(); }

 private:
  struct Move {
    std::string path, id, before;
  };
  std::vector<Move> done_;
};

}  // namespace host
