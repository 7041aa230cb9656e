#pragma once
// Inside the scene loader: builds one scene from a parsed file. Objects, prefabs and references in
// scene_builder.cpp, the parts of an object in scene_parts.cpp, behaviours and their fields in
// scene_behaviours.cpp. Only the loader includes this.
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/loader/json_value.h"
#include "host/loader/scene_file.h"
#include "host/loader/text_place.h"

namespace host {

/// Collects errors with the place they belong to: file, line and column, object, behaviour, field.
struct Where {
  std::vector<std::string>& errors;
  std::string file;
  std::string_view text;     ///< the file's text, which the values read point into
  const char* at = nullptr;  ///< the text of what is being read: the object's id, a class, a field's name
  void fail(const std::string& object, const std::string& rest) { failScene("object '" + object + "': " + rest); }
  void failScene(const std::string& rest) {
    // The place goes after the path, before a prefab's "(instance ...)".
    std::string p = placeOf(text, at);
    size_t path = std::min(file.find(" ("), file.size());
    errors.push_back(file.substr(0, path) + (p.empty() ? "" : ":" + p) + file.substr(path) + ": " + rest);
  }
};

/// A "#id" that can only be resolved once every object of the scene exists.
struct PendingRef {
  std::string object, context;
  std::string target;
  std::function<bool(SceneObject&, std::string&)> apply;  ///< false and a reason when it cannot
  std::string_view text;  ///< the file's text and where in it the reference is
  const char* at = nullptr;
};

class Builder {
 public:
  Builder(Host& host, const Assets& assets, Where where, bool requireSet)
      : host_(host), assets_(assets), w_(std::move(where)), requireSet_(requireSet) {}

  /// The scene, or nullptr when anything failed (every error is in the Where's list).
  std::unique_ptr<Scene> build(const JsonValue& doc);

 private:
  // Values: a wrong type is an error naming the key, and the default stands.
  /// Largest magnitude of a number that places or sizes something (positions, sizes, scales,
  /// rotations, canvas pixels, sprite orders): well inside what the physics world holds, and exact
  /// as an int.
  static constexpr double kLargest = 1e6;
  /// How deep "children" may nest, and prefab instances inside prefabs.
  static constexpr int kMaxChildDepth = 32;
  static constexpr size_t kMaxPrefabDepth = 8;
  static std::string kindOf(const JsonValue& v);
  /// A finite number within `limit` either way.
  static bool number(const JsonValue& v, double limit, double& out);
  static bool point(const JsonValue& v, Vec3& out);
  static bool color(const JsonValue& v, Color& out);
  float num(const JsonValue& j, const char* key, float def, const std::string& id, const std::string& ctx);
  bool flag(const JsonValue& j, const char* key, bool def, const std::string& id, const std::string& ctx);
  std::string str(const JsonValue& j, const char* key, const std::string& def, const std::string& id, const std::string& ctx);
  bool checkSprite(const std::string& id, const std::string& ctx, const std::string& name);
  /// The registered classes' names, for a near miss.
  std::vector<std::string_view> classNames() const;
  /// "; did you mean 'X'?" for a scene name near `name`, else where the names are listed.
  std::string sceneHint(const std::string& name) const;
  /// Where the member `key` of `o` was written, when it was read from a text.
  static const char* keyAt(const JsonValue& o, std::string_view key);
  /// Errors while it lives point at `at` (when known), and then where they pointed before.
  struct Here {
    Where& w;
    const char* before;
    Here(Where& where, const char* at) : w(where), before(where.at) {
      if (at) w.at = at;
    }
    ~Here() { w.at = before; }
  };
  /// Calls `f` with o[key] when it is there and an object.
  template <class F>
  void section(const JsonValue& o, const char* key, const std::string& id, F&& f);

  // Objects and references.
  void object(const JsonValue& in, SceneObject* parent, const std::string& prefix);
  /// A prefab instance's object in `instance`, its ids under the instance's, and errors from here on
  /// pointing into the prefab's file; false when it cannot be built.
  bool instantiate(const JsonValue& in, const std::string& id, const std::string& sceneFile, JsonValue& instance);
  /// Puts the prefab's own objects' ids under the instance's id.
  void prefixIds(JsonValue& node, const std::string& id);
  void unknownKeys(const JsonValue& o, const std::string& id);
  /// Tag, layer and whether it is shown.
  void naming(const JsonValue& o, SceneObject& obj, const std::string& id);
  /// Position, rotation and scale.
  void placement(const JsonValue& o, SceneObject& obj, const std::string& id);
  /// The prefab's object with the instance's keys over it; `prefabText` is the prefab file's text.
  JsonValue resolvePrefab(const JsonValue& o, const std::string& id, std::string_view& prefabText);
  /// The id a reference names: "#id" inside a prefab first means one of the prefab's own objects.
  std::string refTarget(const std::string& ref, const std::string& prefix);
  /// Keeps `r` for when every object exists, with the place being read now.
  void pending(std::string object, std::string context, std::string target,
               std::function<bool(SceneObject&, std::string&)> apply);

  // Parts, one function each.
  void parts(const JsonValue& o, SceneObject& obj, const std::string& id, const std::string& prefix);
  void sprite(const JsonValue& j, SceneObject& obj, const std::string& id);
  void animator(const JsonValue& j, SceneObject& obj, const std::string& id);
  void body(const JsonValue& j, SceneObject& obj, const std::string& id);
  void colliders(const JsonValue& list, SceneObject& obj, const std::string& id);
  void collider3d(const JsonValue& j, SceneObject& obj, const std::string& id);
  void audio(const JsonValue& j, SceneObject& obj, const std::string& id);
  void cue(const JsonValue& j, SoundCue& c, const std::string& id);
  void camera(const JsonValue& j, SceneObject& obj, const std::string& id);
  void glitch(const JsonValue& j, SceneObject& obj, const std::string& id);
  void video(const JsonValue& j, SceneObject& obj, const std::string& id);
  void ui(const JsonValue& j, SceneObject& obj, const std::string& id, const std::string& prefix);
  /// Binds a list of {"target": "#id", "class": C, "op": name, "arg": value} to an event.
  void bindings(const JsonValue& owner, const char* key, const std::string& id, const std::string& prefix,
                std::function<void(std::function<void(float)>)> add, bool passesValue = false);
  bool bind(SceneObject& target, const std::string& cls, const std::string& opName, const JsonValue& arg,
            const std::function<void(std::function<void(float)>)>& add, bool passesValue, std::string& why);

  // Behaviours.
  void behaviour(const JsonValue& b, SceneObject& obj, const std::string& id, const std::string& prefix);
  void setFields(const ClassInfo& info, Behaviour& b, const JsonValue& fields, const std::string& id,
                 const std::string& prefix);
  /// Required fields left unset and what the class needs of its object (tag, layer, parts): errors
  /// for `llavero check` and a watched folder, not for the game, which plays such a scene.
  void checkNeeds(const ClassInfo& info, Behaviour& b, const JsonValue* fields, const SceneObject& obj,
                  const std::string& id);
  void setField(const FieldInfo& f, Behaviour& b, const JsonValue& v, const std::string& id, const std::string& ctx,
                const std::string& prefix);

  Host& host_;
  const Assets& assets_;
  JsonStore texts_;  ///< the prefabs' texts and the strings made while building, as long as the values
  Where w_;
  bool requireSet_;  ///< required fields left unset are errors
  std::unique_ptr<Scene> scene_;
  std::vector<PendingRef> refs_;
  std::map<std::string, std::string> prefabIds_;
  std::map<std::string, std::string> fileOf_;  ///< object id -> the prefab file (and instance) it came from
  std::map<std::string, const char*> placeOf_;  ///< a prefab object's id -> where its own file wrote it
  std::vector<std::string> prefabChain_;       ///< prefabs being built, outermost first
  int depth_ = 0;                              ///< how deep in "children" the object being built is
};

template <class F>
void Builder::section(const JsonValue& o, const char* key, const std::string& id, F&& f) {
  const JsonValue* v = o.find(key);
  if (!v) return;
  Here here(w_, keyAt(o, key));
  if (!v->is_object()) {
    w_.fail(id, std::string("\"") + key + "\" must be an object");
    return;
  }
  f(*v);
}

}  // namespace host
