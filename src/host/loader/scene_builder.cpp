/*
 * Turns one parsed scene document into a live scene. build() creates the scene, walks the tree of
 * objects depth first, and only then applies the references collected on the way. object() is the
 * recursive step: it swaps a prefab instance for the prefab's merged contents, creates the object,
 * fills it and goes on to its children. Problems go to the error list in w_ and building mostly
 * carries on, so one run can report many; a scene is returned only if that list is empty. w_ also
 * tracks the place being read, so code that moves it must restore it.
 */
#include "host/loader/scene_builder.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "host/loader/content_files.h"
#include "host/loader/near_name.h"
#include "host/loader/ui_groups.h"

namespace host {

// The integer test precedes the general number test, which would take integers too: 3 is "an
// integer", 3.5 "a number".
std::string Builder::kindOf(const JsonValue& v) {
  if (v.is_null()) return "null";
  if (v.is_boolean()) return "a bool";
  if (v.is_number_integer()) return "an integer";
  if (v.is_number()) return "a number";
  if (v.is_string()) return "a string";
  if (v.is_array()) return "a list";
  return "an object";
}

// The limits are inclusive. `out` is written before the range check, so it holds a usable value
// only when this returns true.
bool Builder::number(const JsonValue& v, double limit, double& out) {
  if (!v.is_number()) return false;
  out = v.get<double>();
  return std::isfinite(out) && out >= -limit && out <= limit;
}

// Takes two or three numbers and leaves z at 0 when it is absent, so [4, 5] gives (4, 5, 0). `out`
// is set only once each entry has passed; a failed call leaves it as it was.
bool Builder::point(const JsonValue& v, Vec3& out) {
  if (!v.is_array() || v.size() < 2 || v.size() > 3) return false;
  double c[3] = {0, 0, 0};
  for (size_t i = 0; i < v.size(); ++i)
    if (!number(v[i], kLargest, c[i])) return false;
  out = {static_cast<float>(c[0]), static_cast<float>(c[1]), static_cast<float>(c[2])};
  return true;
}

bool Builder::color(const JsonValue& v, Color& out) {
  if (!v.is_array() || v.size() < 3 || v.size() > 4) return false;
  // Alpha starts at 1, so a three-number color is opaque. Components are held only to kLargest,
  // not clamped to 0..1.
  double c[4] = {0, 0, 0, 1};
  for (size_t i = 0; i < v.size(); ++i)
    if (!number(v[i], kLargest, c[i])) return false;
  out = {static_cast<float>(c[0]), static_cast<float>(c[1]), static_cast<float>(c[2]), static_cast<float>(c[3])};
  return true;
}

float Builder::num(const JsonValue& j, const char* key, float def, const std::string& id, const std::string& ctx) {
  const JsonValue* v = j.find(key);
  if (!v) return def;
  double d = 0;
  if (!v->is_number()) {
    w_.fail(id, ctx + "." + key + ": expected a number, got " + kindOf(*v));
  } else if (!number(*v, kLargest, d)) {
    // The message spells out kLargest, as do those in placement(); change them together.
    w_.fail(id, ctx + "." + key + ": " + v->dump() + " is out of range (at most 1000000 either way)");
  } else {
    return static_cast<float>(d);
  }
  return def;
}

bool Builder::flag(const JsonValue& j, const char* key, bool def, const std::string& id, const std::string& ctx) {
  const JsonValue* v = j.find(key);
  if (!v) return def;
  // Nothing is converted: 0 or 1 is refused as "an integer".
  if (!v->is_boolean()) {
    w_.fail(id, ctx + "." + key + ": expected true or false, got " + kindOf(*v));
    return def;
  }
  return v->get<bool>();
}

std::string Builder::str(const JsonValue& j, const char* key, const std::string& def, const std::string& id, const std::string& ctx) {
  const JsonValue* v = j.find(key);
  if (!v) return def;
  if (!v->is_string()) {
    w_.fail(id, ctx + "." + key + ": expected a string, got " + kindOf(*v));
    return def;
  }
  return v->get<std::string>();
}

bool Builder::checkSprite(const std::string& id, const std::string& ctx, const std::string& name) {
  // With no sprites indexed at all, any name passes; names are checked only against an index that
  // has entries.
  if (name.empty() || assets_.sprites.empty() || assets_.sprites.count(name)) return true;
  w_.fail(id, ctx + ": no sprite '" + name + "' in sprites/ (add sprites/" + name + ".svg)" +
                  didYouMean(name, assets_.sprites));
  return false;
}

// The views point into the registry's own names, so the result must not outlive its classes.
std::vector<std::string_view> Builder::classNames() const {
  std::vector<std::string_view> names;
  for (auto& c : host_.registry().classes()) names.push_back(c->name);
  return names;
}

std::string Builder::sceneHint(const std::string& name) const {
  std::vector<std::string_view> names;
  for (auto& [n, path] : assets_.scenes) names.push_back(n);
  std::string near = didYouMean(name, names);
  return near.empty() ? "; `llavero scenes` lists them" : near;
}

// The key's own characters serve as its position: Where compares the pointer with the file's text
// to find line and column. Null means the key is absent, and Here then leaves the position alone.
const char* Builder::keyAt(const JsonValue& o, std::string_view key) {
  for (const JsonMember& m : o.items())
    if (m.key == key) return m.key.data();
  return nullptr;
}

// Good for one call per Builder: the pending references and id maps are not cleared, and the scene
// is moved out at the end.
std::unique_ptr<Scene> Builder::build(const JsonValue& doc) {
  if (!doc.is_object()) {
    w_.failScene("a scene file holds one JSON object with \"scene\" and \"objects\"");
    return nullptr;
  }
  for (auto& [k, v] : doc.items())
    if (k != "scene" && k != "objects" && k != "gravity") {
      w_.at = k.data();
      w_.failScene("unknown key '" + std::string(k) + "' (known: scene, gravity, objects)" +
                   didYouMean(k, std::vector<std::string_view>{"scene", "gravity", "objects"}));
    }
  // The errors below concern the whole file, so they must not point at the last unknown key.
  w_.at = nullptr;
  if (!doc.contains("scene") || !doc["scene"].is_string() || doc["scene"].get<std::string>().empty()) {
    w_.failScene("missing \"scene\": the scene's name as a string");
    return nullptr;
  }
  scene_ = host_.newScene(doc["scene"].get<std::string>());
  scene_->file = w_.file;
  if (doc.contains("gravity")) {
    Vec3 g;
    if (point(doc["gravity"], g))
      scene_->gravity = g;
    else
      w_.failScene("\"gravity\" must be [x, y]");
  }
  if (!doc.contains("objects") || !doc["objects"].is_array()) {
    w_.failScene("missing \"objects\": a list of objects");
    return nullptr;
  }
  // Top-level objects have no parent, and the empty prefix says they are not inside a prefab.
  for (auto& o : doc["objects"]) object(o, nullptr, "");
  for (auto& r : refs_) {
    // A reference from inside a prefab is reported against the prefab's file.
    Where at{w_.errors, fileOf_.count(r.object) ? fileOf_[r.object] : w_.file, r.text, r.at};
    // The walk is over, so a reference may name an object written later in the file than itself.
    SceneObject* target = scene_->find(r.target);
    if (!target) {
      at.fail(r.object, r.context + ": no object '#" + r.target + "' in this scene");
      continue;
    }
    std::string why;
    if (!r.apply(*target, why)) at.fail(r.object, r.context + ": " + why);
  }
  // The `at` copies above write to the same list, so a failed reference also stops the scene here,
  // before its controls are grouped.
  if (!w_.errors.empty()) return nullptr;
  groupControls(*scene_);
  return std::move(scene_);
}

// `ref` must start with its '#'. Inside instance "d1" of prefab "door", "#lamp" finds "d1.lamp" if
// the prefab has such a child, and "#door" finds "d1" itself; other names are taken as ids of the
// whole scene.
std::string Builder::refTarget(const std::string& ref, const std::string& prefix) {
  std::string name = ref.substr(1);
  if (!prefix.empty()) {
    auto it = prefabIds_.find(prefix + name);
    if (it != prefabIds_.end()) return it->second;
  }
  return name;
}

// The text and position are kept as pointers, since w_ will have moved on by the time build()
// applies the reference. The file is not kept: build() looks it up by object id in fileOf_.
void Builder::pending(std::string object, std::string context, std::string target,
                      std::function<bool(SceneObject&, std::string&)> apply) {
  refs_.push_back({std::move(object), std::move(context), std::move(target), std::move(apply), w_.text, w_.at});
}

// Returns a null value when the prefab cannot be read, which instantiate() takes as failure. A bad
// override is reported but still returns the merged object, so its other errors are found too.
JsonValue Builder::resolvePrefab(const JsonValue& o, const std::string& id, std::string_view& prefabText) {
  std::string name = o["prefab"].get<std::string>();
  if (!plainName(name)) {
    w_.fail(id, "prefab name '" + name + "' must be a plain name");
    return JsonValue();
  }
  std::string bytes, why;
  if (!readContentFile(prefabFile(assets_.root, name), ContentKind::Prefab, bytes, why)) {
    // Compares against readContentFile's exact wording; if that changes, a missing prefab gets the
    // other message.
    w_.fail(id, why == "is missing" ? "no prefab '" + name + "' in prefabs/" : "prefabs/" + name + ".json " + why);
    return JsonValue();
  }
  // The parsed values point into this text, and so do w_ and pending references after this call,
  // so it has to live in texts_ and not in a local.
  const std::string& text = texts_.keep(std::move(bytes));
  JsonValue p;
  JsonError error;
  JsonRead read = readContentJson(text, texts_, p, error);
  if (read == JsonRead::TooDeep) {
    w_.fail(id, "prefab '" + name + "' nests lists and objects deeper than " + std::to_string(kMaxJsonDepth) + " levels");
    return JsonValue();
  }
  if (read == JsonRead::Invalid) {
    w_.fail(id, "prefab '" + name + "' is not valid JSON: prefabs/" + name + ".json:" + placeIn(text, error.byte) + ": " +
                    error.reason);
    return JsonValue();
  }
  if (read != JsonRead::Ok || !p.is_object()) {
    w_.fail(id, "prefab '" + name + "' is not valid JSON");
    return JsonValue();
  }
  prefabText = text;
  // An instance's key replaces the prefab's whole value: a "children" list on the instance stands
  // in for the prefab's list and is not added to it. Overrides come after this, so they work on
  // the merged behaviours.
  for (auto& [k, v] : o.items())
    if (k != "prefab" && k != "overrides") p[k] = v;
  if (o.contains("overrides")) {
    const JsonValue& ov = o["overrides"];
    if (!ov.is_object()) {
      w_.fail(id, "\"overrides\" must map \"Class.field\" to values");
    } else {
      for (auto& [key, value] : ov.items()) {
        // The first dot splits the key: "Door.speed" sets field "speed" of class "Door". A key
        // without a dot matches nothing and is reported below.
        auto dot = key.find('.');
        bool applied = false;
        if (dot != std::string::npos && p.contains("behaviours") && p["behaviours"].is_array())
          for (auto& b : p["behaviours"])
            if (b.is_object() && b.contains("class") && b["class"] == key.substr(0, dot) &&
                (!b.contains("fields") || b["fields"].is_object())) {
              // Creates "fields" if the behaviour has none. Only the first behaviour of the class
              // is changed, even if the prefab lists it twice.
              b["fields"][key.substr(dot + 1)] = value;
              applied = true;
              break;
            }
        if (!applied) w_.fail(id, "override '" + std::string(key) + "' names no behaviour of prefab '" + name + "'");
      }
    }
  }
  return p;
}

// `prefix` is the enclosing prefab instance's id and a dot, or empty; it is handed down so
// references can be looked up within that instance first.
void Builder::object(const JsonValue& in, SceneObject* parent, const std::string& prefix) {
  if (!in.is_object() || !in.contains("id") || !in["id"].is_string()) {
    w_.failScene("every object needs an \"id\" string");
    return;
  }
  std::string id = in["id"].get<std::string>();
  // Checked before the count goes up: a top-level object sees 0, the 32nd level sees 31 and
  // passes, the 33rd sees 32 and is refused. Returning here is fine only because Restore, which
  // lowers the count, does not exist yet.
  if (depth_ >= kMaxChildDepth) {
    w_.fail(id, "objects nest deeper than " + std::to_string(kMaxChildDepth) + " levels of \"children\"");
    return;
  }
  // Undone on every way out: the depth, the prefab being built and the file errors name.
  struct Restore {
    Builder& b;
    std::string file;
    std::string_view text;
    size_t chain;
    // Cutting the chain back lets siblings use the same prefab without counting as a cycle. The
    // position is cleared, not restored; children are built last, so the parent has nothing of its
    // own left to report.
    ~Restore() {
      --b.depth_;
      b.w_.file = file;
      b.w_.text = text;
      b.w_.at = nullptr;
      b.prefabChain_.resize(chain);
    }
  } restore{*this, w_.file, w_.text, prefabChain_.size()};
  // An id rewritten by prefixIds() lies in texts_, outside the file's text, so its original place
  // comes from placeOf_.
  w_.at = placeOf_.count(id) ? placeOf_[id] : in["id"].textAt();
  ++depth_;
  // Only a prefab instance needs its own copy of the object's text.
  JsonValue instance;
  std::string childPrefix = prefix;
  if (in.contains("prefab")) {
    if (!instantiate(in, id, restore.file, instance)) return;
    // An instance starts a prefix of its own, replacing the outer one for its parts, behaviours
    // and children.
    childPrefix = id + ".";
  }
  const JsonValue& o = instance.is_null() ? in : instance;
  // Must come before create(). The second object is dropped together with its children.
  if (scene_->find(id)) {
    w_.fail(id, "id used twice in this scene");
    return;
  }
  unknownKeys(o, id);
  SceneObject& obj = scene_->create(id, parent);
  // Recorded only for objects from a prefab; build() uses it to name the right file when a
  // reference fails.
  if (w_.file != scene_->file) fileOf_[id] = w_.file;
  // Tag, layer and parts go on before the behaviours, because checkNeeds() is given the object to
  // look for them.
  naming(o, obj, id);
  placement(o, obj, id);
  parts(o, obj, id, childPrefix);
  if (const JsonValue* behaviours = o.find("behaviours")) {
    Here here(w_, keyAt(o, "behaviours"));
    if (!behaviours->is_array()) w_.fail(id, "\"behaviours\" must be a list");
    else
      for (auto& b : *behaviours) behaviour(b, obj, id, childPrefix);
  }
  // `obj` is passed again after earlier children were created, so the scene must keep objects at
  // fixed addresses as it grows.
  if (const JsonValue* children = o.find("children")) {
    if (!children->is_array()) w_.fail(id, "\"children\" must be a list");
    else
      for (auto& c : *children) object(c, &obj, childPrefix);
  }
}

// Nothing is undone here on failure or success: object()'s Restore puts back the file, text,
// position and chain.
bool Builder::instantiate(const JsonValue& in, const std::string& id, const std::string& sceneFile, JsonValue& instance) {
  if (!in["prefab"].is_string()) {
    w_.fail(id, "\"prefab\" must be a prefab name");
    return false;
  }
  std::string name = in["prefab"].get<std::string>();
  std::string chain;
  for (auto& p : prefabChain_) chain += p + " \u2192 ";
  // The chain holds only the prefabs now open around this one, so a hit means real recursion, as
  // in "a → b → a". Testing before the file is read is what ends such a loop.
  if (std::find(prefabChain_.begin(), prefabChain_.end(), name) != prefabChain_.end()) {
    w_.fail(id, "prefab cycle: " + chain + name);
    return false;
  }
  if (prefabChain_.size() >= kMaxPrefabDepth) {
    w_.fail(id, "prefabs nest deeper than " + std::to_string(kMaxPrefabDepth) + " levels: " + chain + name);
    return false;
  }
  std::string_view prefabText;
  instance = resolvePrefab(in, id, prefabText);
  if (instance.is_null()) return false;
  // Errors inside the prefab point at its own text, where its objects' ids were written.
  if (const JsonValue* own = instance.find("id")) placeOf_[id] = own->textAt();
  instance["id"] = JsonValue::string(texts_.keep(id));
  prefixIds(instance, id);
  // Lets the prefab's own name stand for the instance's root in refTarget(). Written after
  // prefixIds(), so it wins over a child with the same id as the prefab.
  prefabIds_[id + "." + name] = id;
  prefabChain_.push_back(name);
  // Errors inside the prefab name its file and the instance that brought it in.
  w_.file = "prefabs/" + name + ".json (instance '" + id + "' in " + sceneFile + ")";
  // The file name set above must keep its " (": Where::failScene() inserts the line and column
  // just before the first one.
  w_.text = prefabText;
  w_.at = placeOf_[id];
  return true;
}

// Ids get one flat prefix at any depth: in instance "d1", child "lamp" holding "bulb" gives
// "d1.lamp" and "d1.bulb", not "d1.lamp.bulb". Ids must therefore be unique across the whole
// prefab, or object() reports them as used twice.
void Builder::prefixIds(JsonValue& node, const std::string& id) {
  if (!node.contains("children")) return;
  for (auto& c : node["children"]) {
    // A child without a string id is passed over in silence, as object() reports it later.
    if (!c.contains("id") || !c["id"].is_string()) continue;
    std::string old = c["id"].get<std::string>();
    std::string fresh = id + "." + old;
    prefabIds_[fresh] = fresh;
    // Has to be taken before the id is replaced on the next line, which loses its place in the
    // file.
    placeOf_[fresh] = c["id"].textAt();
    c["id"] = JsonValue::string(texts_.keep(fresh));
    prefixIds(c, id);
  }
}

void Builder::unknownKeys(const JsonValue& o, const std::string& id) {
  // Every key read from an object must be listed here, or using it fails the scene. std::less<>
  // lets the lookup take a key without building a std::string.
  static const std::set<std::string, std::less<>> known = {
      "id", "tag", "layer", "shown", "position", "rotation", "scale", "children", "behaviours", "sprite",
      "animator", "body", "colliders", "collider3d", "audio", "camera", "glitch", "video", "ui", "prefab", "overrides"};
  for (auto& [k, v] : o.items())
    if (!known.count(k)) {
      // The position moves to the bad key for one error, then back to the object's id for the
      // checks that follow.
      const char* object = w_.at;
      w_.at = k.data();
      w_.fail(id, "unknown key '" + std::string(k) + "'" + didYouMean(k, known));
      w_.at = object;
    }
}

void Builder::naming(const JsonValue& o, SceneObject& obj, const std::string& id) {
  if (const JsonValue* tag = o.find("tag")) {
    Here here(w_, tag->textAt());
    if (!tag->is_string()) w_.fail(id, "\"tag\" must be a string");
    else obj.tag = tag->get<std::string>();
    // A tag no code compares is the scene's own, unless it is a near miss of one the code does.
    std::string near = host_.registry().codeTags().count(obj.tag) ? "" : didYouMean(obj.tag, host_.registry().codeTags());
    if (!near.empty()) w_.fail(id, "tag '" + obj.tag + "' is compared by no code" + near);
  }
  if (const JsonValue* layer = o.find("layer")) {
    Here here(w_, layer->textAt());
    // A layer is given by name and stored as its index in layers.json: with ["Default", "Water"],
    // "Water" becomes 1. A number is refused like an unknown name.
    int l = layer->is_string() ? assets_.layer(layer->get<std::string>()) : -1;
    if (l < 0)
      w_.fail(id, "unknown layer " + layer->dump() + " (layers.json lists the layers)" +
                      (layer->is_string() ? didYouMean(layer->get<std::string>(), assets_.layers) : ""));
    else obj.layer = l;
  }
  if (const JsonValue* shown = o.find("shown")) {
    if (shown->is_boolean()) obj.setShown(shown->get<bool>());
    else w_.fail(id, "\"shown\" must be true or false");
  }
}

// Sets the transform relative to the parent; a missing or bad key leaves that part as create()
// made it.
void Builder::placement(const JsonValue& o, SceneObject& obj, const std::string& id) {
  Vec3 v;
  if (const JsonValue* position = o.find("position")) {
    if (point(*position, v)) obj.setLocalPosition(v);
    else w_.fail(id, "\"position\" must be [x, y] or [x, y, z], each within 1000000 either way");
  }
  double d = 0;
  if (const JsonValue* rotation = o.find("rotation")) {
    // A bare 90 turns about z only. A number out of range also falls through to point(), which
    // refuses it as no list, and so reaches the error.
    if (number(*rotation, kLargest, d)) obj.setLocalRotation(Quat::euler(0, 0, static_cast<float>(d)));
    else if (point(*rotation, v)) obj.setLocalRotation(Quat::euler(v.x, v.y, v.z));
    else w_.fail(id, "\"rotation\" must be degrees about z or [x, y, z] degrees, each within 1000000 either way");
  }
  if (const JsonValue* scale = o.find("scale")) {
    if (number(*scale, kLargest, d)) {
      // One number scales x and y alike and leaves z at 1: 2 gives (2, 2, 1).
      obj.setLocalScale({static_cast<float>(d), static_cast<float>(d), 1});
    } else if (point(*scale, v)) {
      // point() fills a missing z with 0, which would flatten the object, so [2, 3] is made (2, 3,
      // 1).
      if (scale->size() == 2) v.z = 1;
      obj.setLocalScale(v);
    } else {
      w_.fail(id, "\"scale\" must be a number or [x, y], each within 1000000 either way");
    }
  }
}

}  // namespace host
