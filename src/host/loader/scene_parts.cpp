/*
 * Fills a scene object's parts from its JSON: parts hands each known key to the method that adds
 * that component and reads its settings. Bad input is reported through w_.fail and reading mostly
 * carries on with a default, so one load can list many errors. Buttons and sliders take a longer
 * path: ui calls bindings, which checks the form of each entry and queues it with pending, and
 * bind then gets the target object, picks the operation, checks the argument and adds the callback
 * to the control's event.
 */
#include <set>

#include <cfloat>
#include <climits>

#include "host/loader/near_name.h"
#include "host/loader/scene_builder.h"

namespace host {

// The prefix goes to ui alone, because its bindings are what name other objects from here.
void Builder::parts(const JsonValue& o, SceneObject& obj, const std::string& id, const std::string& prefix) {
  section(o, "sprite", id, [&](const JsonValue& j) { sprite(j, obj, id); });
  section(o, "animator", id, [&](const JsonValue& j) { animator(j, obj, id); });
  section(o, "body", id, [&](const JsonValue& j) { body(j, obj, id); });
  // This key holds a list, so it does not go through section; it sets up its own Here for the key,
  // which lasts to the end of the block.
  if (const JsonValue* list = o.find("colliders")) {
    Here here(w_, keyAt(o, "colliders"));
    colliders(*list, obj, id);
  }
  section(o, "collider3d", id, [&](const JsonValue& j) { collider3d(j, obj, id); });
  section(o, "audio", id, [&](const JsonValue& j) { audio(j, obj, id); });
  section(o, "camera", id, [&](const JsonValue& j) { camera(j, obj, id); });
  section(o, "glitch", id, [&](const JsonValue& j) { glitch(j, obj, id); });
  section(o, "video", id, [&](const JsonValue& j) { video(j, obj, id); });
  section(o, "ui", id, [&](const JsonValue& j) { ui(j, obj, id, prefix); });
}

void Builder::sprite(const JsonValue& j, SceneObject& obj, const std::string& id) {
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
  // Must come after size, since the tile is checked against s.width and s.height. With no size in
  // the file, the renderer's default size is what gets compared.
  if (const JsonValue* tile = j.find("tile")) {
    Vec3 t;
    // Whole tiles only: a part tile would be the art cut, which the renderer does not do.
    auto whole = [](float size, float t) { return std::fabs(size / t - std::round(size / t)) < 1e-3f; };
    // The sign test runs before whole divides by t, and its negated form also rejects NaN. The
    // later "smaller than one tile" test is needed because a size of 0 gives a ratio of 0, which
    // whole accepts.
    if (!point(*tile, t) || tile->size() != 2 || !(t.x > 0 && t.y > 0))
      w_.fail(id, "sprite.tile must be [width, height], each above 0");
    else if (!whole(s.width, t.x) || !whole(s.height, t.y) || s.width < t.x || s.height < t.y)
      w_.fail(id, "sprite.size must be whole tiles of sprite.tile");
    else
      s.tileWidth = t.x, s.tileHeight = t.y;
  }
  s.flipX = flag(j, "flipX", false, id, "sprite");
  s.sortingOrder = static_cast<int>(num(j, "order", 0, id, "sprite"));
  if (j.contains("color") && !color(j["color"], s.color)) w_.fail(id, "sprite.color must be [r, g, b] or [r, g, b, a]");
  s.parallax = num(j, "parallax", 0, id, "sprite");
  // Written as a negated range so that NaN fails too. The value is reset so that an out-of-range
  // number does not stay in the renderer.
  if (!(s.parallax >= 0 && s.parallax <= 1)) {
    w_.fail(id, "sprite.parallax must be a number from 0 (moves with the world) to 1 (fixed to the camera)");
    s.parallax = 0;
  }
}

void Builder::animator(const JsonValue& j, SceneObject& obj, const std::string& id) {
  Animator& a = obj.addAnimator();
  // An animator with no clips is allowed; the component has already been added by then.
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
        // A wrong entry is reported and skipped, and the remaining frames are still checked.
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
}

void Builder::body(const JsonValue& j, SceneObject& obj, const std::string& id) {
  std::string type = str(j, "type", "dynamic", id, "body");
  // The type has to be settled before addBody, which takes it as its argument. An unknown type is
  // reported and the body stays dynamic.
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
      // Set only once the point has been read, so a malformed hinge leaves the body without one.
      b.hasHinge = true;
      b.hinge = h;
    } else {
      w_.fail(id, "body.hinge must be a world point [x, y]");
    }
  }
}

void Builder::colliders(const JsonValue& list, SceneObject& obj, const std::string& id) {
  if (!list.is_array()) {
    w_.fail(id, "\"colliders\" must be a list");
    return;
  }
  for (auto& c : list) {
    if (!c.is_object()) {
      w_.fail(id, "each collider is an object with \"box\" or \"circle\"");
      continue;
    }
    Collider2D col;
    Vec3 v;
    // If an entry gives both keys, the box wins and "circle" is not read. A box leaves col.shape
    // alone, so it depends on the default shape of Collider2D being the box.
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

void Builder::collider3d(const JsonValue& j, SceneObject& obj, const std::string& id) {
  Collider3D& c = obj.addCollider3D();
  if (j.contains("box")) {
    c.shape = Collider3D::Shape::Box;
    if (!point(j["box"], c.size)) w_.fail(id, "collider3d.box must be [x, y, z]");
  } else {
    // The sphere case leaves c.shape at its default, the reverse of the 2D colliders, where the
    // box does. Without either key the radius is 0.5.
    c.radius = num(j, "sphere", 0.5f, id, "collider3d");
  }
  if (j.contains("center") && !point(j["center"], c.center)) w_.fail(id, "collider3d.center must be [x, y, z]");
}

void Builder::audio(const JsonValue& j, SceneObject& obj, const std::string& id) {
  AudioSource& a = obj.addAudio();
  a.clip = str(j, "clip", "", id, "audio");
  // An empty clip name passes, and an empty sound index turns the check off, so content without an
  // indexed sounds folder still loads.
  if (!a.clip.empty() && !assets_.sounds.empty() && !assets_.sounds.count(a.clip))
    w_.fail(id, "audio.clip: no sound '" + a.clip + "' in sounds/" + didYouMean(a.clip, assets_.sounds));
  a.loop = flag(j, "loop", false, id, "audio");
  a.playWhileShown = flag(j, "playWhileShown", false, id, "audio");
  a.volume = num(j, "volume", 1, id, "audio");
  section(j, "cue", id, [&](const JsonValue& c) { cue(c, a.cue, id); });
}

// The first match decides the kind, in the order "flag", "field", "hides", "ui"; keys that belong
// to a later kind are then ignored.
void Builder::cue(const JsonValue& j, SoundCue& c, const std::string& id) {
  static const std::set<std::string, std::less<>> known = {"flag", "to", "up", "field", "rises", "reaches", "ui", "hides", "gap"};
  // Without this check a misspelt key would be dropped silently and its default used.
  for (auto& [k, v] : j.items())
    if (!known.count(k)) w_.fail(id, "audio.cue: unknown key '" + std::string(k) + "'");
  const std::string ctx = "audio.cue";
  // The cue's own gap serves as the default, so leaving the key out keeps it.
  c.gap = num(j, "gap", c.gap, id, ctx);
  c.up = flag(j, "up", false, id, ctx);
  if (j.contains("flag")) {
    c.name = str(j, "flag", "", id, ctx);
    // "to" defaults to true, so {"flag": "open"} fires on the flag going on, and adding "to":
    // false selects FlagOff.
    c.kind = flag(j, "to", true, id, ctx) ? SoundCue::Kind::FlagOn : SoundCue::Kind::FlagOff;
  } else if (j.contains("field")) {
    c.name = str(j, "field", "", id, ctx);
    // The presence of "reaches" makes the choice, not its value: {"field": "lives", "reaches": 0}
    // is FieldReaches with value 0, while {"field": "lives", "rises": true} is FieldRises.
    c.kind = j.contains("reaches") ? SoundCue::Kind::FieldReaches : SoundCue::Kind::FieldRises;
    c.value = num(j, "reaches", 0, id, ctx);
    // The field is checked against the class marked as game state. If no registered class is
    // marked, state stays null and the name is accepted unchecked.
    const ClassInfo* state = nullptr;
    for (const auto& info : host_.registry().classes())
      if (info->gameState) state = info.get();
    const FieldInfo* f = state ? state->field(c.name) : nullptr;
    if (state && (!f || (f->type != FieldType::Bool && f->type != FieldType::Int && f->type != FieldType::Float)))
      w_.fail(id, ctx + ".field: '" + c.name + "' is no number or switch of " + state->name);
  } else if (flag(j, "hides", false, id, ctx)) {
    // "hides": false does not count as a choice and falls through to the "ui" test.
    c.kind = SoundCue::Kind::Hides;
  } else if (std::string ui = str(j, "ui", "", id, ctx); ui == "click" || ui == "slider") {
    c.kind = ui == "click" ? SoundCue::Kind::Click : SoundCue::Kind::Slide;
  } else {
    w_.fail(id, ctx + " needs \"flag\", \"field\", \"hides\" or \"ui\": \"click\" or \"slider\"");
  }
}

void Builder::camera(const JsonValue& j, SceneObject& obj, const std::string& id) {
  Camera& c = obj.addCamera();
  c.depth = num(j, "depth", 0, id, "camera");
  c.size = num(j, "size", 5, id, "camera");
  if (j.contains("background") && !color(j["background"], c.background))
    w_.fail(id, "camera.background must be [r, g, b]");
}

void Builder::glitch(const JsonValue& j, SceneObject& obj, const std::string& id) {
  obj.addGlitch().strength = num(j, "strength", 1, id, "glitch");
}

void Builder::video(const JsonValue& j, SceneObject& obj, const std::string& id) {
  VideoPlayer& v = obj.addVideo();
  v.clip = str(j, "clip", "", id, "video");
  // As with sounds, an empty name or an empty video index skips the check.
  if (!v.clip.empty() && !assets_.videos.empty() && !assets_.videos.count(v.clip))
    w_.fail(id, "video.clip: no video '" + v.clip + "' in video/");
}

void Builder::ui(const JsonValue& j, SceneObject& obj, const std::string& id, const std::string& prefix) {
  static const std::set<std::string, std::less<>> known = {"rect", "image", "text", "button", "slider", "rawImage"};
  for (auto& [k, v] : j.items())
    if (!known.count(k)) w_.fail(id, "ui: unknown key '" + std::string(k) + "'");
  UiControl& u = obj.addUi();
  if (j.contains("rect")) {
    const JsonValue& r = j["rect"];
    // All four numbers are read into doubles first, so one bad entry leaves the control's rect
    // untouched rather than half changed. The limit is applied before narrowing to float.
    double c[4];
    if (r.is_array() && r.size() == 4 && number(r[0], kLargest, c[0]) && number(r[1], kLargest, c[1]) &&
        number(r[2], kLargest, c[2]) && number(r[3], kLargest, c[3]))
      u.rect = {static_cast<float>(c[0]), static_cast<float>(c[1]), static_cast<float>(c[2]), static_cast<float>(c[3])};
    else
      w_.fail(id, "ui.rect must be [x, y, width, height] in canvas pixels, each within 1000000 either way");
  }
  if (j.contains("image")) {
    u.hasImage = true;
    const JsonValue& im = j["image"];
    // Takes the short form, a bare sprite name, or an object with a colour. Null passes without an
    // error: the control has an image, but no sprite name is read for it.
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
  section(j, "text", id, [&](const JsonValue& t) {
    u.hasText = true;
    u.text.text = str(t, "text", "", id, "ui.text");
    u.text.keys = str(t, "keys", "", id, "ui.text");
    u.text.fontSize = num(t, "size", 32, id, "ui.text");
    u.text.align = str(t, "align", "center", id, "ui.text");
    if (t.contains("color") && !color(t["color"], u.text.color)) w_.fail(id, "ui.text.color must be [r, g, b, a]");
  });
  section(j, "button", id, [&](const JsonValue& b) {
    u.hasButton = true;
    u.button.interactable = flag(b, "interactable", true, id, "ui.button");
    u.pressedSprite.name = str(b, "pressedSprite", "", id, "ui.button");
    u.disabledSprite.name = str(b, "disabledSprite", "", id, "ui.button");
    checkSprite(id, "ui.button.pressedSprite", u.pressedSprite.name);
    checkSprite(id, "ui.button.disabledSprite", u.disabledSprite.name);
    // The callbacks below are stored and can run after this method has returned, so they hold an
    // ObjectRef by value instead of capturing u by reference.
    ObjectRef self(obj);
    bindings(b, "onClick", id, prefix, [self](std::function<void(float)> f) {
      // A button event carries no value, while the bound function takes a float, so 0 fills the
      // gap. The function built by bind uses that number only for bindings that pass a value.
      self->ui()->button.onClick.add([f] { f(0); });
    });
    bindings(b, "onPressed", id, prefix, [self](std::function<void(float)> f) {
      self->ui()->button.onPressed.add([f] { f(0); });
    });
    bindings(b, "onReleased", id, prefix, [self](std::function<void(float)> f) {
      self->ui()->button.onReleased.add([f] { f(0); });
    });
  });
  section(j, "slider", id, [&](const JsonValue& s) {
    u.hasSlider = true;
    u.slider.min = num(s, "min", 0, id, "ui.slider");
    u.slider.max = num(s, "max", 1, id, "ui.slider");
    u.slider.wholeNumbers = flag(s, "wholeNumbers", false, id, "ui.slider");
    // Defaults to min, so min has to be read first: {"min": 2, "max": 5} starts at 2.
    u.slider.value = num(s, "value", u.slider.min, id, "ui.slider");
    ObjectRef self(obj);
    // The final true marks an event that carries a value, so an operation bound without "arg"
    // receives the slider's number.
    bindings(s, "onValueChanged", id, prefix, [self](std::function<void(float)> f) {
      self->ui()->slider.onValueChanged.add(f);
    }, true);
  });
  // Only the presence of the key counts; its value is not read.
  if (j.contains("rawImage")) u.hasRawImage = true;
}

// Checks what can be judged without the target object and leaves the rest to bind. A bad entry is
// reported and skipped, so the other bindings in the list are still handled.
void Builder::bindings(const JsonValue& owner, const char* key, const std::string& id, const std::string& prefix,
                       std::function<void(std::function<void(float)>)> add, bool passesValue) {
  if (!owner.contains(key)) return;
  const JsonValue& list = owner[key];
  if (!list.is_array()) {
    w_.fail(id, std::string(key) + " must be a list of bindings");
    return;
  }
  for (auto& b : list) {
    std::string ctx = std::string(key);
    // The order matters: each test makes the next access valid. rfind with position 0 can match
    // only at the start, so it tests for a leading '#'.
    if (!b.is_object() || !b.contains("target") || !b["target"].is_string() || !b.contains("op") || !b["op"].is_string() ||
        b["target"].get<std::string>().rfind('#', 0) != 0) {
      w_.fail(id, ctx + ": a binding is {\"target\": \"#id\", \"class\": \"Class\", \"op\": \"operation\", \"arg\": ...}");
      continue;
    }
    if (b.contains("class") && !b["class"].is_string()) {
      w_.fail(id, ctx + ": \"class\" must be a class name, got " + kindOf(b["class"]));
      continue;
    }
    std::string opName = b["op"].get<std::string>();
    std::string cls = b.contains("class") ? b["class"].get<std::string>() : "";
    // A missing "arg" and an explicit null look the same to bind.
    JsonValue arg = b.contains("arg") ? b["arg"] : JsonValue();
    const Registry& reg = host_.registry();
    // The registry is known already, so a wrong class is caught here; the operation can depend on
    // the target's behaviours and has to wait. An empty class means any behaviour may match.
    if (!cls.empty() && !reg.find(cls)) {
      w_.fail(id, ctx + ": unknown class '" + cls + "'" + didYouMean(cls, classNames()));
      continue;
    }
    // Gives later errors a label such as "onClick -> Door.open", with "?" in place of a class that
    // was not given.
    ctx += " -> " + (cls.empty() ? std::string("?") : cls) + "." + opName;
    // The loop's values are captured by copy because they end with this pass. The Builder is
    // captured by pointer, so it must still exist when the callback runs.
    pending(id, ctx, refTarget(b["target"].get<std::string>(), prefix),
                     [this, cls, opName, arg, add, passesValue](SceneObject& target, std::string& why) {
                       return bind(target, cls, opName, arg, add, passesValue, why);
                     });
  }
}

// On success it has called add once and returns true; on failure it adds nothing and puts the
// reason in why.
bool Builder::bind(SceneObject& target, const std::string& cls, const std::string& opName, const JsonValue& arg,
                   const std::function<void(std::function<void(float)>)>& add, bool passesValue, std::string& why) {
  Behaviour* chosen = nullptr;
  const OpInfo* op = nullptr;
  // The first behaviour that has the operation wins, so "class" is needed to choose between two
  // classes that share an operation name.
  for (auto& b : target.behaviours()) {
    const ClassInfo* info = b->classInfo();
    if (!info || (!cls.empty() && info->name != cls)) continue;
    if (const OpInfo* o = info->op(opName)) {
      chosen = b.get();
      op = o;
      break;
    }
  }
  // A panel a button opens or closes (a question before a step that cannot be undone) is the
  // object's own showing, with no game class in between.
  if (!op && cls.empty() && (opName == "show" || opName == "hide") && arg.is_null()) {
    // Reached only when no behaviour offers the operation, so a class with its own "show" takes
    // precedence. The object is looked up again at each event, and nothing happens once it is gone
    // or destroyed.
    ObjectRef object(target);
    bool show = opName == "show";
    add([object, show](float) {
      if (SceneObject* o = object.get(); o && !o->destroyed()) show ? o->show() : o->hide();
    });
    return true;
  }
  if (!op) {
    // Gathers the operations of the behaviours that were searched, so the suggestion names
    // something this target can do.
    std::vector<std::string_view> ops;
    for (auto& b : target.behaviours())
      if (const ClassInfo* info = b->classInfo(); info && (cls.empty() || info->name == cls))
        for (const OpInfo& o : info->ops) ops.push_back(o.name);
    why = "'#" + target.name() + "' has no behaviour with operation '" + opName + "'" +
          (cls.empty() ? "" : " of class " + cls) + didYouMean(opName, ops);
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
      // An empty scene index turns the name check off, as it does for sounds and videos.
      if (op->arg == ArgType::SceneName && !assets_.scenes.empty() && !assets_.scenes.count(value.text)) {
        why = "argument '" + value.text + "' names no scene" + sceneHint(value.text);
        return false;
      }
      break;
    case ArgType::Int:
    case ArgType::Float:
    case ArgType::Bool:
      // The value will come from the event, so there is nothing to check yet. On a button the
      // missing argument goes on to the type test and is refused.
      if (arg.is_null() && passesValue) break;
      // Float accepts 2 as well as 2.5, Int accepts only an integer, and Bool accepts neither 0
      // nor 1.
      if ((op->arg == ArgType::Bool && !arg.is_boolean()) || (op->arg != ArgType::Bool && !arg.is_number()) ||
          (op->arg == ArgType::Int && !arg.is_number_integer())) {
        why = "operation '" + opName + "' takes " + argTypeName(op->arg) + ", got " + kindOf(arg);
        return false;
      }
      // Being an integer is not enough for Int: 3000000000 is above INT_MAX (2147483647) and is
      // refused here.
      if (op->arg != ArgType::Bool && !number(arg, op->arg == ArgType::Int ? INT_MAX : FLT_MAX, value.number)) {
        why = "operation '" + opName + "': " + arg.dump() + " is out of range for " + argTypeName(op->arg);
        return false;
      }
      if (op->arg == ArgType::Bool) value.number = arg.get<bool>() ? 1 : 0;
      break;
  }
  bool fromEvent = arg.is_null() && passesValue;
  ObjectRef targetRef(target);
  Behaviour* b = chosen;
  // Copied into a local so that the lambda holds the host pointer; naming host_ inside it would
  // capture the Builder, and the callback would then depend on the Builder's lifetime.
  Host* host = &host_;
  add([=, call = *op](float eventValue) {
    // b is a plain pointer to a behaviour of the target, so this test must come before any use of
    // it.
    if (!targetRef.alive()) return;
    // Each event works on its own copy. With no "arg", a slider moved to 0.7 passes 0.7; with
    // "arg": 3 it passes 3 wherever the slider stands.
    OpArg a = value;
    if (fromEvent) a.number = eventValue;
    host->call(*b, [&] { call.call(*b, a); });
  });
  return true;
}

}  // namespace host
