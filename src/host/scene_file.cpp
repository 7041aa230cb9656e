/*
 * Turns a project's JSON into live scenes and live objects back into text. Assets::open indexes
 * the folders first; Builder then checks a scene document against that index and the host's class
 * registry while it creates objects, and puts references to other objects aside until the whole
 * document has been read. Problems are gathered in one error list instead of stopping at the
 * first, and a document with errors gives no scene. useAssets plugs this loading into the host,
 * and checkContent runs it just for the errors. Other functions report fields, objects and
 * classes.
 */
#include "host/scene_file.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>

namespace host {

namespace fs = std::filesystem;
using json = nlohmann::json;

namespace {

// ok reports whether the file could be opened, so an empty file gives true and an empty string.
// Binary mode keeps the bytes as stored, so byte offsets in parse errors match the file.
std::string readFile(const std::string& path, bool& ok) {
  std::ifstream in(path, std::ios::binary);
  ok = static_cast<bool>(in);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Collects file names under dir, subfolders included, without their extension and with forward
// slashes: sprites/ui/ok.svg becomes "ui/ok". Two files that differ only in extension share one
// entry. A missing folder gives an empty set, which the checks in Builder take as nothing to
// compare with, so they let names through.
std::set<std::string> namesIn(const fs::path& dir, std::initializer_list<const char*> exts) {
  std::set<std::string> out;
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) return out;
  for (auto& e : fs::recursive_directory_iterator(dir, ec)) {
    if (!e.is_regular_file()) continue;
    for (const char* ext : exts)
      if (e.path().extension() == ext) {
        out.insert(fs::relative(e.path(), dir).replace_extension().generic_string());
      }
  }
  return out;
}

std::string kindOf(const json& v) {
  if (v.is_null()) return "null";
  if (v.is_boolean()) return "a bool";
  // Must come before is_number, which is also true for integers.
  if (v.is_number_integer()) return "an integer";
  if (v.is_number()) return "a number";
  if (v.is_string()) return "a string";
  if (v.is_array()) return "a list";
  return "an object";
}

/// Collects errors with the place they belong to: file, object, behaviour, field.
struct Where {
  std::vector<std::string>& errors;
  std::string file;
  void fail(const std::string& object, const std::string& rest) {
    errors.push_back(file + ": object '" + object + "': " + rest);
  }
  void failScene(const std::string& rest) { errors.push_back(file + ": " + rest); }
};

// A reference whose target may stand further down the file. build looks the target up once the
// objects exist and then runs apply; object and context are kept for the message if either step
// fails.
struct PendingRef {
  std::string object, context;
  std::string target;
  std::function<bool(SceneObject&, std::string&)> apply;  ///< false and a reason when it cannot
};

// Builds one scene from one document. object walks the tree recursively; parts, behaviour and
// setField write into the new object at once, apart from references, which go to refs_. A wrong
// value is recorded and the walk goes on, so one run can report many mistakes. Since build moves
// scene_ out and does not clear refs_, a Builder serves a single build.
class Builder {
 public:
  Builder(Host& host, const Assets& assets, Where where) : host_(host), assets_(assets), w_(std::move(where)) {}

  std::unique_ptr<Scene> build(const json& doc) {
    if (!doc.is_object()) {
      w_.failScene("a scene file holds one JSON object with \"scene\" and \"objects\"");
      return nullptr;
    }
    for (auto& [k, v] : doc.items())
      if (k != "scene" && k != "objects" && k != "gravity")
        w_.failScene("unknown key '" + k + "' (known: scene, gravity, objects)");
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
    for (auto& o : doc["objects"]) object(o, nullptr, "");
    // Runs after the last object is created, so a reference may point forward in the file. It also
    // runs when earlier steps recorded errors, to report bad references in the same pass.
    for (auto& r : refs_) {
      SceneObject* target = scene_->find(r.target);
      if (!target) {
        w_.fail(r.object, r.context + ": no object '#" + r.target + "' in this scene");
        continue;
      }
      std::string why;
      if (!r.apply(*target, why)) w_.fail(r.object, r.context + ": " + why);
    }
    if (!w_.errors.empty()) return nullptr;
    return std::move(scene_);
  }

 private:
  // Accepts two or three numbers and fills a missing z with 0: [3, 4] becomes (3, 4, 0). out is
  // written after the checks have passed, so a caller's default survives a bad value.
  static bool point(const json& v, Vec3& out) {
    if (!v.is_array() || v.size() < 2 || v.size() > 3) return false;
    for (auto& n : v)
      if (!n.is_number()) return false;
    out = {v[0].get<float>(), v[1].get<float>(), v.size() > 2 ? v[2].get<float>() : 0.0f};
    return true;
  }
  static bool color(const json& v, Color& out) {
    if (!v.is_array() || v.size() < 3 || v.size() > 4) return false;
    for (auto& n : v)
      if (!n.is_number()) return false;
    out = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v.size() > 3 ? v[3].get<float>() : 1.0f};
    return true;
  }

  /// The id a reference names: "#id" inside a prefab first means one of the prefab's own objects.
  std::string refTarget(const std::string& ref, const std::string& prefix) {
    // Callers have checked for the leading '#', which is dropped here. With prefix "l1.", "#bulb"
    // looks for "l1.bulb" in prefabIds_. A name not found there is taken as an id of the whole
    // scene, so a prefab can point at objects outside itself.
    std::string name = ref.substr(1);
    if (!prefix.empty()) {
      auto it = prefabIds_.find(prefix + name);
      if (it != prefabIds_.end()) return it->second;
    }
    return name;
  }

  // An empty name means no sprite and passes. With no sprites indexed the check is skipped
  // altogether, so a scene can be built without the image files.
  bool checkSprite(const std::string& id, const std::string& ctx, const std::string& name) {
    if (name.empty() || assets_.sprites.empty() || assets_.sprites.count(name)) return true;
    w_.fail(id, ctx + ": no sprite '" + name + "' in sprites/ (add sprites/" + name + ".svg)");
    return false;
  }

  // Loads the prefab file and lays the instance's own keys over it. A null value signals failure,
  // which is unambiguous because a successful result is an object. The error has been recorded by
  // then, so the caller just stops.
  json resolvePrefab(const json& o, const std::string& id) {
    std::string name = o["prefab"].get<std::string>();
    if (name.find('/') != std::string::npos || name.find("..") != std::string::npos) {
      w_.fail(id, "prefab name '" + name + "' must be a plain name");
      return json();
    }
    bool ok = false;
    std::string text = readFile((fs::path(assets_.root) / "prefabs" / (name + ".json")).string(), ok);
    if (!ok) {
      w_.fail(id, "no prefab '" + name + "' in prefabs/");
      return json();
    }
    json p = json::parse(text, nullptr, false);
    if (p.is_discarded() || !p.is_object()) {
      w_.fail(id, "prefab '" + name + "' is not valid JSON");
      return json();
    }
    // Replaces whole top-level keys without merging: an instance with its own "children" loses
    // those of the prefab. Overrides come after this, so they apply to the combined result.
    for (auto& [k, v] : o.items())
      if (k != "prefab" && k != "overrides") p[k] = v;
    if (o.contains("overrides")) {
      const json& ov = o["overrides"];
      if (!ov.is_object()) {
        w_.fail(id, "\"overrides\" must map \"Class.field\" to values");
      } else {
        for (auto& [key, value] : ov.items()) {
          // Splits at the first dot: "Door.speed" sets "speed" in the first behaviour whose class
          // is "Door", creating its "fields" if needed. The value is not checked here; setField
          // does that when the behaviour is built. A key without a dot or without a matching class
          // ends in the error below.
          auto dot = key.find('.');
          bool applied = false;
          if (dot != std::string::npos && p.contains("behaviours") && p["behaviours"].is_array())
            for (auto& b : p["behaviours"])
              if (b.value("class", "") == key.substr(0, dot)) {
                b["fields"][key.substr(dot + 1)] = value;
                applied = true;
                break;
              }
          if (!applied) w_.fail(id, "override '" + key + "' names no behaviour of prefab '" + name + "'");
        }
      }
    }
    return p;
  }

  // Creates one object and then its children. parent is null at the top level; prefix is empty
  // outside a prefab and otherwise the enclosing instance's id plus a dot, which refTarget needs.
  // An object without an id, with an unusable prefab or with an id already taken is skipped along
  // with its children.
  void object(const json& in, SceneObject* parent, const std::string& prefix) {
    if (!in.is_object() || !in.contains("id") || !in["id"].is_string()) {
      w_.failScene("every object needs an \"id\" string");
      return;
    }
    std::string id = in["id"].get<std::string>();
    // Only a prefab instance needs its own copy of the object's text.
    json instance;
    // Points at either the caller's JSON or the local copy, so the code below reads both the same
    // way. The copy has to live until the end, because the recursion into children reads from it.
    const json* node = &in;
    std::string childPrefix = prefix;
    if (in.contains("prefab")) {
      if (!in["prefab"].is_string()) {
        w_.fail(id, "\"prefab\" must be a prefab name");
        return;
      }
      instance = resolvePrefab(in, id);
      if (instance.is_null()) return;
      instance["id"] = id;
      json& o = instance;
      // The prefab's own objects get ids under the instance's id.
      childPrefix = id + ".";
      // The prefix keeps two instances of one prefab from clashing, and the new ids are noted for
      // refTarget. Deeper levels get the same single prefix: in instance "r1", "arm" and its child
      // "hand" become "r1.arm" and "r1.hand". This has to happen before the children are created,
      // because create uses the id it is given.
      std::function<void(json&)> rename = [&](json& node) {
        if (!node.contains("children")) return;
        for (auto& c : node["children"]) {
          if (!c.contains("id") || !c["id"].is_string()) continue;
          std::string old = c["id"].get<std::string>();
          std::string fresh = id + "." + old;
          prefabIds_[childPrefix + old] = fresh;
          c["id"] = fresh;
          rename(c);
        }
      };
      rename(o);
      // Lets the prefab refer to its own root by the prefab's name: inside instance "l1" of
      // "lamp", "#lamp" leads to "l1".
      prefabIds_[childPrefix + in["prefab"].get<std::string>()] = id;
      node = &instance;
    }
    const json& o = *node;
    // Checked before create, which would accept the duplicate and leave find to return either of
    // the two.
    if (scene_->find(id)) {
      w_.fail(id, "id used twice in this scene");
      return;
    }
    static const std::set<std::string> known = {
        "id", "tag", "layer", "shown", "position", "rotation", "scale", "children", "behaviours", "sprite",
        "animator", "body", "colliders", "collider3d", "audio", "camera", "glitch", "video", "ui", "prefab", "overrides"};
    for (auto& [k, v] : o.items())
      if (!known.count(k)) w_.fail(id, "unknown key '" + k + "'");

    SceneObject& obj = scene_->create(id, parent);
    if (o.contains("tag")) {
      if (o["tag"].is_string()) obj.tag = o["tag"].get<std::string>();
      else w_.fail(id, "\"tag\" must be a string");
    }
    if (o.contains("layer")) {
      int l = o["layer"].is_string() ? assets_.layer(o["layer"].get<std::string>()) : -1;
      if (l < 0) w_.fail(id, "unknown layer " + o["layer"].dump() + " (layers.json lists the layers)");
      else obj.layer = l;
    }
    if (o.contains("shown")) {
      if (o["shown"].is_boolean()) obj.setShown(o["shown"].get<bool>());
      else w_.fail(id, "\"shown\" must be true or false");
    }
    Vec3 v;
    if (o.contains("position")) {
      if (point(o["position"], v)) obj.setLocalPosition(v);
      else w_.fail(id, "\"position\" must be [x, y] or [x, y, z]");
    }
    if (o.contains("rotation")) {
      if (o["rotation"].is_number()) obj.setLocalRotation(Quat::euler(0, 0, o["rotation"].get<float>()));
      else if (point(o["rotation"], v)) obj.setLocalRotation(Quat::euler(v.x, v.y, v.z));
      else w_.fail(id, "\"rotation\" must be degrees about z or [x, y, z] degrees");
    }
    if (o.contains("scale")) {
      if (o["scale"].is_number()) {
        float s = o["scale"].get<float>();
        obj.setLocalScale({s, s, 1});
      } else if (point(o["scale"], v)) {
        // point has set the missing z to 0, which would flatten the object. Thus [2, 3] becomes
        // (2, 3, 1), in line with the single-number form above.
        if (o["scale"].size() == 2) v.z = 1;
        obj.setLocalScale(v);
      } else {
        w_.fail(id, "\"scale\" must be a number or [x, y]");
      }
    }
    parts(o, obj, id, childPrefix);
    if (o.contains("behaviours")) {
      if (!o["behaviours"].is_array()) w_.fail(id, "\"behaviours\" must be a list");
      else
        for (auto& b : o["behaviours"]) behaviour(b, obj, id, childPrefix);
    }
    // Children come after their parent in the scene's order, since create appends. They are given
    // childPrefix, so a reference inside them resolves against the innermost prefab instance
    // first.
    if (o.contains("children")) {
      if (!o["children"].is_array()) w_.fail(id, "\"children\" must be a list");
      else
        for (auto& c : o["children"]) object(c, &obj, childPrefix);
    }
  }

  // Calls f with the sub-object at key. An absent key is no error and f is not run, so the
  // component is not added; a value of another type is reported and also skips f.
  template <class F>
  void section(const json& o, const char* key, const std::string& id, F&& f) {
    if (!o.contains(key)) return;
    if (!o[key].is_object()) {
      w_.fail(id, std::string("\"") + key + "\" must be an object");
      return;
    }
    f(o[key]);
  }

  // Returns def both for an absent key and for a wrong type. In the second case the recorded error
  // makes build refuse the scene, and def merely lets the reading go on. flag and str follow the
  // same pattern.
  float num(const json& j, const char* key, float def, const std::string& id, const std::string& ctx) {
    if (!j.contains(key)) return def;
    if (!j[key].is_number()) {
      w_.fail(id, ctx + "." + key + ": expected a number, got " + kindOf(j[key]));
      return def;
    }
    return j[key].get<float>();
  }
  bool flag(const json& j, const char* key, bool def, const std::string& id, const std::string& ctx) {
    if (!j.contains(key)) return def;
    if (!j[key].is_boolean()) {
      w_.fail(id, ctx + "." + key + ": expected true or false, got " + kindOf(j[key]));
      return def;
    }
    return j[key].get<bool>();
  }
  std::string str(const json& j, const char* key, const std::string& def, const std::string& id, const std::string& ctx) {
    if (!j.contains(key)) return def;
    if (!j[key].is_string()) {
      w_.fail(id, ctx + "." + key + ": expected a string, got " + kindOf(j[key]));
      return def;
    }
    return j[key].get<std::string>();
  }

  // Adds the components whose keys are present. Each is created first and then filled, so an
  // absent size or color keeps the component's own value. prefix is needed just by ui, whose event
  // bindings hold references.
  void parts(const json& o, SceneObject& obj, const std::string& id, const std::string& prefix) {
    section(o, "sprite", id, [&](const json& j) {
      SpriteRenderer& s = obj.addSprite();
      s.sprite.name = str(j, "name", "", id, "sprite");
      checkSprite(id, "sprite.name", s.sprite.name);
      Vec3 size;
      if (j.contains("size")) {
        if (point(j["size"], size)) {
          s.width = size.x;
          s.height = size.y;
        } else {
          w_.fail(id, "sprite.size must be [width, height]");
        }
      }
      s.flipX = flag(j, "flipX", false, id, "sprite");
      s.sortingOrder = static_cast<int>(num(j, "order", 0, id, "sprite"));
      if (j.contains("color") && !color(j["color"], s.color)) w_.fail(id, "sprite.color must be [r, g, b] or [r, g, b, a]");
    });
    section(o, "animator", id, [&](const json& j) {
      Animator& a = obj.addAnimator();
      if (!j.contains("clips")) return;
      if (!j["clips"].is_array()) {
        w_.fail(id, "animator.clips must be a list");
        return;
      }
      for (auto& c : j["clips"]) {
        AnimationClip clip;
        clip.flag = str(c, "flag", "", id, "animator.clips");
        clip.fps = num(c, "fps", 8, id, "animator.clips");
        clip.loop = flag(c, "loop", true, id, "animator.clips");
        if (c.contains("frames") && c["frames"].is_array()) {
          for (auto& f : c["frames"]) {
            if (!f.is_string()) {
              w_.fail(id, "animator.clips.frames must be sprite names");
              continue;
            }
            checkSprite(id, "animator frame", f.get<std::string>());
            clip.frames.push_back({f.get<std::string>()});
          }
        }
        a.clips.push_back(std::move(clip));
      }
    });
    section(o, "body", id, [&](const json& j) {
      std::string type = str(j, "type", "dynamic", id, "body");
      BodyType t = BodyType::Dynamic;
      if (type == "kinematic") t = BodyType::Kinematic;
      else if (type == "static") t = BodyType::Static;
      else if (type != "dynamic") w_.fail(id, "body.type must be dynamic, kinematic or static");
      Body2D& b = obj.addBody(t);
      b.gravityScale = num(j, "gravityScale", 1, id, "body");
      b.fixedRotation = flag(j, "fixedRotation", false, id, "body");
      b.linearDamping = num(j, "linearDamping", 0, id, "body");
      if (j.contains("hinge")) {
        Vec3 h;
        if (point(j["hinge"], h)) {
          b.hasHinge = true;
          b.hinge = h;
        } else {
          w_.fail(id, "body.hinge must be a world point [x, y]");
        }
      }
    });
    if (o.contains("colliders")) {
      if (!o["colliders"].is_array()) w_.fail(id, "\"colliders\" must be a list");
      else
        for (auto& c : o["colliders"]) {
          if (!c.is_object()) {
            w_.fail(id, "each collider is an object with \"box\" or \"circle\"");
            continue;
          }
          Collider2D col;
          Vec3 v;
          if (c.contains("box")) {
            if (point(c["box"], v)) {
              col.width = v.x;
              col.height = v.y;
            } else {
              w_.fail(id, "collider box must be [width, height]");
            }
          } else if (c.contains("circle")) {
            col.shape = Collider2D::Shape::Circle;
            col.radius = num(c, "circle", 0.5f, id, "collider");
          } else {
            w_.fail(id, "a collider needs \"box\": [w, h] or \"circle\": radius");
          }
          if (c.contains("offset") && !point(c["offset"], col.offset)) w_.fail(id, "collider offset must be [x, y]");
          col.trigger = flag(c, "trigger", false, id, "collider");
          col.friction = num(c, "friction", 0.4f, id, "collider");
          col.density = num(c, "density", 1, id, "collider");
          obj.addCollider(col);
        }
    }
    section(o, "collider3d", id, [&](const json& j) {
      Collider3D& c = obj.addCollider3D();
      if (j.contains("box")) {
        c.shape = Collider3D::Shape::Box;
        if (!point(j["box"], c.size)) w_.fail(id, "collider3d.box must be [x, y, z]");
      } else {
        c.radius = num(j, "sphere", 0.5f, id, "collider3d");
      }
      if (j.contains("center") && !point(j["center"], c.center)) w_.fail(id, "collider3d.center must be [x, y, z]");
    });
    section(o, "audio", id, [&](const json& j) {
      AudioSource& a = obj.addAudio();
      a.clip = str(j, "clip", "", id, "audio");
      if (!a.clip.empty() && !assets_.sounds.empty() && !assets_.sounds.count(a.clip))
        w_.fail(id, "audio.clip: no sound '" + a.clip + "' in sounds/");
      a.loop = flag(j, "loop", false, id, "audio");
      a.playWhileShown = flag(j, "playWhileShown", false, id, "audio");
      a.volume = num(j, "volume", 1, id, "audio");
    });
    section(o, "camera", id, [&](const json& j) {
      Camera& c = obj.addCamera();
      c.depth = num(j, "depth", 0, id, "camera");
      c.size = num(j, "size", 5, id, "camera");
      if (j.contains("background") && !color(j["background"], c.background))
        w_.fail(id, "camera.background must be [r, g, b]");
    });
    section(o, "glitch", id, [&](const json& j) { obj.addGlitch().strength = num(j, "strength", 1, id, "glitch"); });
    section(o, "video", id, [&](const json& j) {
      VideoPlayer& v = obj.addVideo();
      v.clip = str(j, "clip", "", id, "video");
      if (!v.clip.empty() && !assets_.videos.empty() && !assets_.videos.count(v.clip))
        w_.fail(id, "video.clip: no video '" + v.clip + "' in video/");
    });
    section(o, "ui", id, [&](const json& j) { ui(j, obj, id, prefix); });
  }

  void ui(const json& j, SceneObject& obj, const std::string& id, const std::string& prefix) {
    static const std::set<std::string> known = {"rect", "image", "text", "button", "slider", "rawImage"};
    for (auto& [k, v] : j.items())
      if (!known.count(k)) w_.fail(id, "ui: unknown key '" + k + "'");
    UiControl& u = obj.addUi();
    if (j.contains("rect")) {
      const json& r = j["rect"];
      if (r.is_array() && r.size() == 4 && r[0].is_number() && r[1].is_number() && r[2].is_number() && r[3].is_number())
        u.rect = {r[0].get<float>(), r[1].get<float>(), r[2].get<float>(), r[3].get<float>()};
      else
        w_.fail(id, "ui.rect must be [x, y, width, height] in canvas pixels");
    }
    if (j.contains("image")) {
      u.hasImage = true;
      const json& im = j["image"];
      if (im.is_string()) {
        u.image.sprite.name = im.get<std::string>();
      } else if (im.is_object()) {
        u.image.sprite.name = str(im, "sprite", "", id, "ui.image");
        if (im.contains("color") && !color(im["color"], u.image.color)) w_.fail(id, "ui.image.color must be [r, g, b, a]");
      } else if (!im.is_null()) {
        w_.fail(id, "ui.image must be a sprite name or {\"sprite\": ..., \"color\": ...}");
      }
      checkSprite(id, "ui.image", u.image.sprite.name);
    }
    section(j, "text", id, [&](const json& t) {
      u.hasText = true;
      u.text.text = str(t, "text", "", id, "ui.text");
      u.text.fontSize = num(t, "size", 32, id, "ui.text");
      u.text.align = str(t, "align", "center", id, "ui.text");
      if (t.contains("color") && !color(t["color"], u.text.color)) w_.fail(id, "ui.text.color must be [r, g, b, a]");
    });
    section(j, "button", id, [&](const json& b) {
      u.hasButton = true;
      u.button.interactable = flag(b, "interactable", true, id, "ui.button");
      u.pressedSprite.name = str(b, "pressedSprite", "", id, "ui.button");
      u.disabledSprite.name = str(b, "disabledSprite", "", id, "ui.button");
      checkSprite(id, "ui.button.pressedSprite", u.pressedSprite.name);
      checkSprite(id, "ui.button.disabledSprite", u.disabledSprite.name);
      // The callbacks below run later, so they hold a handle to the object and reach the button
      // through it, instead of keeping a reference into the control.
      ObjectRef self(obj);
      // A click carries no number, while bind produces callbacks that take one; the wrapper passes
      // 0, which goes unused because passesValue is false here.
      bindings(b, "onClick", id, prefix, [self](std::function<void(float)> f) {
        self->ui()->button.onClick.add([f] { f(0); });
      });
      bindings(b, "onPressed", id, prefix, [self](std::function<void(float)> f) {
        self->ui()->button.onPressed.add([f] { f(0); });
      });
      bindings(b, "onReleased", id, prefix, [self](std::function<void(float)> f) {
        self->ui()->button.onReleased.add([f] { f(0); });
      });
    });
    section(j, "slider", id, [&](const json& s) {
      u.hasSlider = true;
      u.slider.min = num(s, "min", 0, id, "ui.slider");
      u.slider.max = num(s, "max", 1, id, "ui.slider");
      u.slider.wholeNumbers = flag(s, "wholeNumbers", false, id, "ui.slider");
      // min has to be read first, as it is the default: min 2 without a value starts at 2.
      u.slider.value = num(s, "value", u.slider.min, id, "ui.slider");
      ObjectRef self(obj);
      // The final true lets a binding without "arg" receive the value that the event carries.
      bindings(s, "onValueChanged", id, prefix, [self](std::function<void(float)> f) {
        self->ui()->slider.onValueChanged.add(f);
      }, true);
    });
    if (j.contains("rawImage")) u.hasRawImage = true;
  }

  /// Binds a list of {"target": "#id", "class": C, "op": name, "arg": value} to an event.
  void bindings(const json& owner, const char* key, const std::string& id, const std::string& prefix,
                std::function<void(std::function<void(float)>)> add, bool passesValue = false) {
    // Checks the shape of each binding now and leaves the rest to bind, because the target object
    // may not exist yet. add connects the finished callback to the event, which lets one routine
    // serve buttons and sliders alike.
    if (!owner.contains(key)) return;
    const json& list = owner[key];
    if (!list.is_array()) {
      w_.fail(id, std::string(key) + " must be a list of bindings");
      return;
    }
    for (auto& b : list) {
      std::string ctx = std::string(key);
      // The '#' at position 0 is required because refTarget cuts off the first character unseen.
      if (!b.is_object() || !b.contains("target") || !b["target"].is_string() || !b.contains("op") || !b["op"].is_string() ||
          b["target"].get<std::string>().rfind('#', 0) != 0) {
        w_.fail(id, ctx + ": a binding is {\"target\": \"#id\", \"class\": \"Class\", \"op\": \"operation\", \"arg\": ...}");
        continue;
      }
      std::string opName = b["op"].get<std::string>();
      std::string cls = b.value("class", "");
      json arg = b.contains("arg") ? b["arg"] : json();
      const Registry& reg = host_.registry();
      if (!cls.empty() && !reg.find(cls)) {
        w_.fail(id, ctx + ": unknown class '" + cls + "'");
        continue;
      }
      ctx += " -> " + (cls.empty() ? std::string("?") : cls) + "." + opName;
      // The lambda captures this, which holds because build runs it before the Builder goes away.
      // arg and add are copied, as the JSON and the caller's locals may be gone by then.
      refs_.push_back({id, ctx, refTarget(b["target"].get<std::string>(), prefix),
                       [this, cls, opName, arg, add, passesValue](SceneObject& target, std::string& why) {
                         return bind(target, cls, opName, arg, add, passesValue, why);
                       }});
    }
  }

  // Connects one event to one operation. It takes the first behaviour of target that offers
  // opName, limited to class cls unless that is empty, checks the argument against the operation's
  // type, and passes a callback to add. On false, why holds the reason and nothing has been
  // connected.
  bool bind(SceneObject& target, const std::string& cls, const std::string& opName, const json& arg,
            const std::function<void(std::function<void(float)>)>& add, bool passesValue, std::string& why) {
    Behaviour* chosen = nullptr;
    const OpInfo* op = nullptr;
    for (auto& b : target.behaviours()) {
      const ClassInfo* info = b->classInfo();
      if (!info || (!cls.empty() && info->name != cls)) continue;
      if (const OpInfo* o = info->op(opName)) {
        chosen = b.get();
        op = o;
        break;
      }
    }
    if (!op) {
      why = "'#" + target.name() + "' has no behaviour with operation '" + opName + "'" +
            (cls.empty() ? "" : " of class " + cls);
      return false;
    }
    OpArg value;
    switch (op->arg) {
      case ArgType::None:
        if (!arg.is_null()) {
          why = "operation '" + opName + "' takes no argument";
          return false;
        }
        break;
      case ArgType::String:
      case ArgType::SceneName:
        if (!arg.is_string()) {
          why = "operation '" + opName + "' takes a " + argTypeName(op->arg) + ", got " + kindOf(arg);
          return false;
        }
        value.text = arg.get<std::string>();
        if (op->arg == ArgType::SceneName && !assets_.scenes.empty() && !assets_.scenes.count(value.text)) {
          why = "argument '" + value.text + "' names no scene; `llavero scenes` lists them";
          return false;
        }
        break;
      case ArgType::Int:
      case ArgType::Float:
      case ArgType::Bool:
        // No fixed argument on a slider event: the number is filled in when the event fires.
        if (arg.is_null() && passesValue) break;
        // Int insists on a whole JSON number, so 2.5 is refused; Float takes 2 as well as 2.5, and
        // Bool needs true or false.
        if ((op->arg == ArgType::Bool && !arg.is_boolean()) || (op->arg != ArgType::Bool && !arg.is_number()) ||
            (op->arg == ArgType::Int && !arg.is_number_integer())) {
          why = "operation '" + opName + "' takes " + argTypeName(op->arg) + ", got " + kindOf(arg);
          return false;
        }
        value.number = arg.is_boolean() ? (arg.get<bool>() ? 1 : 0) : arg.get<double>();
        break;
    }
    bool fromEvent = arg.is_null() && passesValue;
    ObjectRef targetRef(target);
    Behaviour* b = chosen;
    auto call = op->call;
    // A local copy of the pointer, because using host_ inside the callback would capture this, and
    // the callback outlives the Builder.
    Host* host = &host_;
    add([=](float eventValue) {
      // b is a plain pointer to a behaviour of the target, so the target must be found alive
      // before b is touched.
      if (!targetRef.alive()) return;
      // A fresh copy per event: with a fixed "arg" of 3 the operation gets 3 whatever the slider
      // says; without one, eventValue is put in.
      OpArg a = value;
      if (fromEvent) a.number = eventValue;
      host->call(*b, [&] { call(*b, a); });
    });
    return true;
  }

  // Creates a behaviour through its registered class and fills its fields. An unknown class ends
  // it, as there would be no field list to go by; an unknown field is reported and the next one is
  // tried.
  void behaviour(const json& b, SceneObject& obj, const std::string& id, const std::string& prefix) {
    if (!b.is_object() || !b.contains("class") || !b["class"].is_string()) {
      w_.fail(id, "each behaviour is {\"class\": \"Name\", \"fields\": {...}}");
      return;
    }
    std::string cls = b["class"].get<std::string>();
    const ClassInfo* info = host_.registry().find(cls);
    if (!info) {
      w_.fail(id, "unknown behaviour class '" + cls + "'; `llavero classes` lists the known ones");
      return;
    }
    for (auto& [k, v] : b.items())
      if (k != "class" && k != "fields") w_.fail(id, "behaviour " + cls + ": unknown key '" + k + "'");
    auto inst = info->make();
    // Taken before the move below, which hands over the pointer and not the behaviour itself, so
    // this reference and the field addresses saved in refs_ remain valid.
    Behaviour& ref = *inst;
    obj.addBehaviour(std::move(inst), info);
    if (!b.contains("fields")) return;
    if (!b["fields"].is_object()) {
      w_.fail(id, "behaviour " + cls + ": \"fields\" must be an object");
      return;
    }
    for (auto& [name, value] : b["fields"].items()) {
      const FieldInfo* f = info->field(name);
      std::string ctx = "behaviour " + cls + ": field '" + name + "'";
      if (!f) {
        w_.fail(id, ctx + ": unknown field; `llavero classes` lists the fields of " + cls);
        continue;
      }
      setField(*f, ref, value, id, ctx, prefix);
    }
  }

  // Converts one JSON value into the field. f.address gives an untyped pointer, so the cast in
  // each case has to match the C++ type of the field; a mismatch would corrupt memory. Plain
  // values are stored now, references later through refs_. A value of the wrong kind leaves the
  // field as the class made it.
  void setField(const FieldInfo& f, Behaviour& b, const json& v, const std::string& id, const std::string& ctx,
                const std::string& prefix) {
    void* addr = f.address(b);
    auto wrong = [&] { w_.fail(id, ctx + ": expected " + fieldTypeName(f.type) + ", got " + kindOf(v)); };
    auto refOk = [](const json& r) { return r.is_string() && r.get<std::string>().size() > 1 && r.get<std::string>()[0] == '#'; };
    switch (f.type) {
      case FieldType::Bool:
        if (v.is_boolean()) *static_cast<bool*>(addr) = v.get<bool>();
        else wrong();
        break;
      case FieldType::Int:
        // JSON 3 passes, while 3.0 is a floating-point value to the parser and is refused.
        if (v.is_number_integer()) *static_cast<int*>(addr) = v.get<int>();
        else wrong();
        break;
      case FieldType::Float:
        if (v.is_number()) *static_cast<float*>(addr) = v.get<float>();
        else wrong();
        break;
      case FieldType::String:
        if (v.is_string()) *static_cast<std::string*>(addr) = v.get<std::string>();
        else wrong();
        break;
      case FieldType::SceneName:
        if (!v.is_string()) {
          wrong();
        } else {
          std::string s = v.get<std::string>();
          if (!s.empty() && !assets_.scenes.empty() && !assets_.scenes.count(s))
            w_.fail(id, ctx + ": '" + s + "' names no scene; `llavero scenes` lists them");
          *static_cast<std::string*>(addr) = s;
        }
        break;
      case FieldType::Point:
        if (!point(v, *static_cast<Vec3*>(addr))) wrong();
        break;
      case FieldType::Object:
        if (v.is_null()) break;
        if (!refOk(v)) {
          wrong();
          break;
        }
        refs_.push_back({id, ctx, refTarget(v.get<std::string>(), prefix), [addr](SceneObject& t, std::string&) {
                           *static_cast<ObjectRef*>(addr) = ObjectRef(t);
                           return true;
                         }});
        break;
      case FieldType::ObjectList: {
        if (!v.is_array()) {
          wrong();
          break;
        }
        auto* list = static_cast<std::vector<ObjectRef>*>(addr);
        // Sized in full before any closure is queued, because the closures store the list's
        // address and an index. ["#a", null, "#b"] gives three slots with the middle one empty, so
        // positions match the file.
        list->assign(v.size(), ObjectRef());
        for (size_t i = 0; i < v.size(); ++i) {
          if (v[i].is_null()) continue;
          if (!refOk(v[i])) {
            w_.fail(id, ctx + "[" + std::to_string(i) + "]: expected \"#id\", got " + kindOf(v[i]));
            continue;
          }
          refs_.push_back({id, ctx + "[" + std::to_string(i) + "]", refTarget(v[i].get<std::string>(), prefix),
                           [list, i](SceneObject& t, std::string&) {
                             (*list)[i] = ObjectRef(t);
                             return true;
                           }});
        }
        break;
      }
      case FieldType::SpriteValue:
        if (v.is_string()) {
          checkSprite(id, ctx, v.get<std::string>());
          static_cast<Sprite*>(addr)->name = v.get<std::string>();
        } else {
          wrong();
        }
        break;
      case FieldType::SpriteList: {
        if (!v.is_array()) {
          wrong();
          break;
        }
        auto* list = static_cast<std::vector<Sprite>*>(addr);
        list->clear();
        for (auto& s : v) {
          if (!s.is_string()) {
            w_.fail(id, ctx + ": every entry must be a sprite name");
            continue;
          }
          checkSprite(id, ctx, s.get<std::string>());
          list->push_back({s.get<std::string>()});
        }
        break;
      }
      case FieldType::Layers: {
        if (!v.is_array()) {
          wrong();
          break;
        }
        LayerMask m;
        for (auto& l : v) {
          // Each known name sets one bit: indexes 0 and 3 add 1 and 8. With layers read by
          // Assets::open the shift stays below 32, because longer lists are refused there.
          int idx = l.is_string() ? assets_.layer(l.get<std::string>()) : -1;
          if (idx < 0) w_.fail(id, ctx + ": unknown layer " + l.dump() + " (layers.json lists the layers)");
          else m.bits |= 1u << idx;
        }
        *static_cast<LayerMask*>(addr) = m;
        break;
      }
      case FieldType::BehaviourLink:
        if (v.is_null()) break;
        if (!refOk(v)) {
          wrong();
          break;
        }
        // Whether the target carries a behaviour of linkClass can be told only once its behaviours
        // are loaded, so the test is part of the deferred step. f is captured by reference and
        // belongs to the class information, which has to outlast the build.
        refs_.push_back({id, ctx, refTarget(v.get<std::string>(), prefix),
                         [addr, &f](SceneObject& t, std::string& why) {
                           for (auto& tb : t.behaviours())
                             if (tb->classInfo() && tb->classInfo()->name == f.linkClass) {
                               f.link(addr, t);
                               return true;
                             }
                           why = "'#" + t.name() + "' carries no " + f.linkClass;
                           return false;
                         }});
        break;
      case FieldType::FloatList: {
        if (!v.is_array()) {
          wrong();
          break;
        }
        auto* list = static_cast<std::vector<float>*>(addr);
        list->clear();
        for (auto& n : v) {
          if (n.is_number()) list->push_back(n.get<float>());
          else w_.fail(id, ctx + ": every entry must be a number");
        }
        break;
      }
    }
  }

  Host& host_;
  const Assets& assets_;
  Where w_;
  std::unique_ptr<Scene> scene_;
  std::vector<PendingRef> refs_;
  // Maps an instance's prefix plus the name used inside the prefab to the final id, such as
  // "l1.lamp" to "l1".
  std::map<std::string, std::string> prefabIds_;
};

// Whole numbers below 1e15 print without a fraction, so 3.0 gives "3"; the bound also keeps the
// cast to long long in range. Others are narrowed to float and written in the shortest form that
// reads back the same: a float 0.1, widened to about 0.10000000149, prints as "0.1".
std::string numberText(double d) {
  if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e15) return std::to_string(static_cast<long long>(d));
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, static_cast<float>(d));
  return std::string(buf, r.ptr);
}

// The reverse of setField, with the same rule that the cast must follow f.type. References become
// "#id", or null when get() yields nothing; a link to a behaviour is merely marked, since its
// target is not read back.
json fieldJson(const FieldInfo& f, Behaviour& b) {
  void* a = f.address(b);
  auto refName = [](const ObjectRef& r) -> json { return r.get() ? json("#" + r.get()->name()) : json(); };
  switch (f.type) {
    case FieldType::Bool: return *static_cast<bool*>(a);
    case FieldType::Int: return *static_cast<int*>(a);
    case FieldType::Float: {
      float v = *static_cast<float*>(a);
      // JSON has no notation for NaN or infinity, so null stands in and the parse below is not
      // given text it would reject.
      if (!std::isfinite(v)) return json();
      // Going through text keeps the short form: stored directly, a float 0.1 would dump as
      // 0.10000000149011612.
      return json::parse(numberText(v));
    }
    case FieldType::String:
    case FieldType::SceneName: return *static_cast<std::string*>(a);
    case FieldType::Point: {
      Vec3 p = *static_cast<Vec3*>(a);
      return json::array({p.x, p.y, p.z});
    }
    case FieldType::Object: return refName(*static_cast<ObjectRef*>(a));
    case FieldType::ObjectList: {
      json out = json::array();
      for (auto& r : *static_cast<std::vector<ObjectRef>*>(a)) out.push_back(refName(r));
      return out;
    }
    case FieldType::SpriteValue: return static_cast<Sprite*>(a)->name;
    case FieldType::SpriteList: {
      json out = json::array();
      for (auto& s : *static_cast<std::vector<Sprite>*>(a)) out.push_back(s.name);
      return out;
    }
    case FieldType::Layers: return static_cast<LayerMask*>(a)->bits;
    case FieldType::BehaviourLink: return "(link)";
    case FieldType::FloatList: return *static_cast<std::vector<float>*>(a);
  }
  return json();
}

json behaviourJson(Behaviour& b) {
  json fields = json::object();
  if (b.classInfo())
    for (auto& f : b.classInfo()->fields) fields[f.name] = fieldJson(f, b);
  return fields;
}

}  // namespace

// Indexes the project under root: layers, scenes by name, and the names of sprites, sounds and
// videos. Faults in the files are added to errors and the rest is still indexed, so the caller
// gets a result either way and has to look at errors itself.
Assets Assets::open(const std::string& root, std::vector<std::string>& errors) {
  Assets a;
  a.root = root;
  fs::path base(root);
  bool ok = false;
  std::string text = readFile((base / "layers.json").string(), ok);
  if (ok) {
    json j = json::parse(text, nullptr, false);
    // A missing layers.json is no error. More than 32 names are refused because setField keeps a
    // layer as one bit shifted within an unsigned int.
    if (j.is_discarded() || !j.is_array() || j.size() > 32) {
      errors.push_back("layers.json: must be a list of at most 32 layer names");
    } else {
      // A non-string entry still takes a slot, so later names keep their index: in ["Default", 5,
      // "Enemy"], "Enemy" is 2.
      for (auto& l : j) a.layers.push_back(l.is_string() ? l.get<std::string>() : "");
    }
  }
  if (a.layers.empty()) a.layers.push_back("Default");
  std::error_code ec;
  fs::path scenes = base / "scenes";
  if (fs::is_directory(scenes, ec)) {
    std::vector<fs::path> files;
    for (auto& e : fs::directory_iterator(scenes, ec))
      if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path());
    // directory_iterator gives no fixed order. Sorting makes the winner of a duplicate scene name
    // predictable: a.json beats b.json.
    std::sort(files.begin(), files.end());
    for (auto& p : files) {
      std::string t = readFile(p.string(), ok);
      json j = json::parse(t, nullptr, false);
      std::string file = "scenes/" + p.filename().string();
      if (j.is_discarded()) {
        errors.push_back(file + ": not valid JSON");
        continue;
      }
      if (!j.is_object() || !j.contains("scene") || !j["scene"].is_string()) {
        errors.push_back(file + ": missing \"scene\": the scene's name as a string");
        continue;
      }
      std::string name = j["scene"].get<std::string>();
      if (a.scenes.count(name)) {
        errors.push_back(file + ": scene name '" + name + "' is already declared by " +
                         fs::path(a.scenes[name]).filename().string());
        continue;
      }
      a.scenes[name] = p.string();
    }
  }
  a.sprites = namesIn(base / "sprites", {".svg", ".png"});
  a.sounds = namesIn(base / "sounds", {".wav", ".ogg"});
  a.videos = namesIn(base / "video", {".mp4", ".webm", ".mkv", ".ogv"});
  return a;
}

int Assets::layer(const std::string& name) const {
  for (size_t i = 0; i < layers.size(); ++i)
    if (layers[i] == name) return static_cast<int>(i);
  return -1;
}

std::set<std::string> Assets::sceneNames() const {
  std::set<std::string> out;
  for (auto& [n, p] : scenes) out.insert(n);
  return out;
}

std::unique_ptr<Scene> parseScene(Host& host, const Assets& assets, const std::string& text, const std::string& file,
                                  std::vector<std::string>& errors) {
  json doc;
  try {
    doc = json::parse(text);
  } catch (const json::parse_error& e) {
    errors.push_back(file + ": not valid JSON (byte " + std::to_string(e.byte) + ")");
    return nullptr;
  }
  size_t before = errors.size();
  Builder builder(host, assets, Where{errors, file});
  auto scene = builder.build(doc);
  if (errors.size() != before) return nullptr;
  return scene;
}

std::unique_ptr<Scene> loadSceneFile(Host& host, const Assets& assets, const std::string& path,
                                     std::vector<std::string>& errors) {
  bool ok = false;
  std::string text = readFile(path, ok);
  std::string file = "scenes/" + fs::path(path).filename().string();
  if (!ok) {
    errors.push_back(file + ": cannot be read");
    return nullptr;
  }
  return parseScene(host, assets, text, file, errors);
}

// Gives the host a function that loads scenes by name. The lambda holds its own copy of assets, so
// the caller's may go away. The index is fixed at this point, whereas a scene's file is read anew
// on each call, so later edits to a known scene are picked up.
void useAssets(Host& host, const Assets& assets) {
  host.scenes().setSource(
      [assets](Host& h, const std::string& name, std::string& error) -> std::unique_ptr<Scene> {
        auto it = assets.scenes.find(name);
        if (it == assets.scenes.end()) {
          error = "no scene of that name";
          return nullptr;
        }
        std::vector<std::string> errors;
        auto scene = loadSceneFile(h, assets, it->second, errors);
        for (size_t i = 0; i < errors.size(); ++i) error += (i ? "; " : "") + errors[i];
        return scene;
      },
      assets.sceneNames());
}

std::vector<std::string> checkContent(const Registry& registry, const Assets& assets) {
  std::vector<std::string> errors;
  for (auto& [name, path] : assets.scenes) {
    // A new host for each scene keeps them from influencing one another. The loaded scene is
    // discarded at the end of the statement below, while the host it refers to still exists; the
    // errors are the result.
    Host host(registry);
    loadSceneFile(host, assets, path, errors);
  }
  return errors;
}

// Gives one field as plain text: strings lose their JSON quotes, fractions get the short form of
// numberText, and the rest, such as lists, is dumped as JSON, where an empty reference reads
// "null".
std::string fieldText(const FieldInfo& field, Behaviour& b) {
  json j = fieldJson(field, b);
  if (j.is_string()) return j.get<std::string>();
  if (j.is_number_float()) return numberText(j.get<double>());
  return j.dump();
}

std::string stateJson(Host& host) {
  Behaviour* s = host.gameState();
  if (!s) return "null";
  return behaviourJson(*s).dump(2);
}

// Lists kept objects before those of the current scene. Destroyed objects can remain in the lists
// until purged and are passed over. Keys such as "text" or "flags" appear only if the object has
// that part, so a reader must allow for their absence.
std::string objectsJson(Host& host) {
  json out = json::array();
  auto add = [&](const std::vector<std::shared_ptr<SceneObject>>& list, bool kept) {
    for (auto& o : list) {
      if (o->destroyed()) continue;
      Vec3 p = o->position();
      json j = {{"id", o->name()},
                {"tag", o->tag},
                {"shown", o->shown()},
                {"active", o->shownInHierarchy()},
                {"position", {p.x, p.y, p.z}}};
      if (kept) j["kept"] = true;
      if (o->parent()) j["parent"] = o->parent()->name();
      if (o->sprite()) j["flipX"] = o->sprite()->flipX;
      if (o->ui() && o->ui()->hasImage) j["image"] = o->ui()->image.sprite.name;
      if (o->ui() && o->ui()->hasText) j["text"] = o->ui()->text.text;
      if (o->animator()) {
        json flags = json::object();
        for (auto& [n, v] : o->animator()->flags()) flags[n] = v;
        j["flags"] = flags;
      }
      json bs = json::object();
      for (auto& b : o->behaviours())
        if (b->classInfo()) bs[b->className()] = behaviourJson(*b);
      if (!bs.empty()) j["behaviours"] = bs;
      out.push_back(j);
    }
  };
  add(host.kept(), true);
  if (host.scene()) add(host.scene()->objects(), false);
  return out.dump(2);
}

std::string classesText(const Registry& registry) {
  std::ostringstream out;
  std::vector<const ClassInfo*> sorted;
  for (auto& c : registry.classes()) sorted.push_back(c.get());
  std::sort(sorted.begin(), sorted.end(), [](auto* a, auto* b) { return a->name < b->name; });
  for (const ClassInfo* c : sorted) {
    out << c->name << "\n";
    // An instance is made just to read the default field values; it is attached to no object.
    auto inst = c->make();
    for (auto& f : c->fields) {
      out << "  field " << f.name << " : " << fieldTypeName(f.type);
      if (f.type == FieldType::BehaviourLink) out << " (" << f.linkClass << ")";
      json d = fieldJson(f, *inst);
      // Null, empty strings and empty lists are left out, but 0 and false are printed, since they
      // are real default values.
      bool empty = d.is_null() || (d.is_string() && d.get<std::string>().empty()) || (d.is_array() && d.empty());
      if (!empty && f.type != FieldType::Object && f.type != FieldType::BehaviourLink) out << " = " << d.dump();
      out << "\n";
    }
    for (auto& o : c->ops) {
      out << "  op " << o.name << "(" << (o.arg == ArgType::None ? "" : argTypeName(o.arg)) << ")\n";
    }
  }
  return out.str();
}

// Searches the raw scene files for "class" names instead of building scenes, so a scene with other
// errors is searched too as long as it is valid JSON. A class counts as used wherever the key
// occurs, event bindings included.
std::vector<std::string> unusedClasses(const Registry& registry, const Assets& assets) {
  std::set<std::string> used;
  for (auto& [name, path] : assets.scenes) {
    bool ok = false;
    json j = json::parse(readFile(path, ok), nullptr, false);
    std::function<void(const json&)> walk = [&](const json& n) {
      if (n.is_object()) {
        if (n.contains("class") && n["class"].is_string()) used.insert(n["class"].get<std::string>());
        // Follows the prefab into its own file, since its classes are not spelled out in the
        // scene.
        if (n.contains("prefab") && n["prefab"].is_string()) {
          bool pok = false;
          json p = json::parse(readFile((fs::path(assets.root) / "prefabs" / (n["prefab"].get<std::string>() + ".json")).string(), pok),
                               nullptr, false);
          if (!p.is_discarded()) walk(p);
        }
        for (auto& [k, v] : n.items()) walk(v);
      } else if (n.is_array()) {
        for (auto& v : n) walk(v);
      }
    };
    if (!j.is_discarded()) walk(j);
  }
  std::vector<std::string> out;
  for (auto& c : registry.classes())
    if (!used.count(c->name)) out.push_back(c->name);
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace host
