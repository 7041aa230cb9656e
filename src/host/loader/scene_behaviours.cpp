/*
 * Turns one behaviour entry of a scene into a live behaviour on its object and fills its fields
 * from JSON. The entry's class name is looked up in the host's registry, an instance is made and
 * attached, then its JSON fields are matched by name and written through raw addresses by declared
 * type. References to other objects can't be written directly: they go to pending with a callback
 * that checks the target and stores it. Problems are reported through w_.fail with the object's
 * id, and reading goes on where it can, so one pass can report several mistakes.
 */
#include "host/loader/near_name.h"
#include "host/loader/scene_builder.h"

#include <cfloat>
#include <climits>

namespace host {

namespace {

/// Whether `t` carries the part a reference field reaches into; `why` names what it lacks.
bool carries(const SceneObject& t, Part part, std::string& why) {
  if (hasPart(t, part)) return true;
  why = "'#" + t.name() + "' has no " + partName(part) + " part, which this field needs";
  return false;
}

}  // namespace

// An entry without a known class adds nothing to the object. Past that point the behaviour is
// attached even if its keys or fields turn out wrong, and it keeps what make() gave it for
// whatever is not set.
void Builder::behaviour(const JsonValue& b, SceneObject& obj, const std::string& id, const std::string& prefix) {
  if (!b.is_object() || !b.contains("class") || !b["class"].is_string()) {
    w_.fail(id, "each behaviour is {\"class\": \"Name\", \"fields\": {...}}");
    return;
  }
  std::string cls = b["class"].get<std::string>();
  Here here(w_, b["class"].textAt());
  const ClassInfo* info = host_.registry().find(cls);
  if (!info) {
    std::string near = didYouMean(cls, classNames());
    w_.fail(id, "unknown behaviour class '" + cls + "'" + (near.empty() ? "; `llavero classes` lists the known ones" : near));
    return;
  }
  for (auto& [k, v] : b.items())
    if (k != "class" && k != "fields") w_.fail(id, "behaviour " + cls + ": unknown key '" + std::string(k) + "'");
  // The reference is taken before the pointer is moved into the object, because inst no longer
  // holds the behaviour afterwards.
  auto inst = info->make();
  Behaviour& ref = *inst;
  obj.addBehaviour(std::move(inst), info);
  const JsonValue* fields = b.find("fields");
  if (fields && !fields->is_object()) {
    w_.fail(id, "behaviour " + cls + ": \"fields\" must be an object");
    return;
  }
  if (fields) setFields(*info, ref, *fields, id, prefix);
  // Runs after setFields, since a conditional requirement reads the value the controlling field
  // ended up with, whether from the JSON or from the class.
  if (requireSet_) checkNeeds(*info, ref, fields, obj, id);
}

// Checks what must be written in the scene, then what the class needs of its object. `fields` is
// null when the entry has none, so every required field then counts as unset.
void Builder::checkNeeds(const ClassInfo& info, Behaviour& b, const JsonValue* fields, const SceneObject& obj,
                         const std::string& id) {
  const std::string& cls = info.name;
  for (const FieldInfo& f : info.fields) {
    const JsonValue* v = fields ? fields->find(f.name) : nullptr;
    bool required = f.required;
    // The controlling field is read as an int, so it must be stored as one. Both ends of the range
    // count: with low 1 and high 2, a value of 2 makes the field required and 0 does not. If the
    // class has no field of that name, the plain required flag decides.
    if (const FieldInfo* by = f.requiredWhile.field.empty() ? nullptr : info.field(f.requiredWhile.field)) {
      int value = *static_cast<const int*>(by->address(b));
      required = value >= f.requiredWhile.low && value <= f.requiredWhile.high;
    }
    // A missing member, null and an empty list all count as unset; an empty string passes, as does
    // a value already rejected for its type.
    if (required && (!v || v->is_null() || (v->is_array() && v->empty())))
      w_.fail(id, "behaviour " + cls + ": field '" + f.name + "': required" +
                      (f.requiredWhile.field.empty() ? "" : " while '" + f.requiredWhile.field + "' is " +
                                                                std::to_string(f.requiredWhile.low) + " to " +
                                                                std::to_string(f.requiredWhile.high)) +
                      ", but left unset");
  }
  for (const ObjectNeed& n : info.needs) {
    bool met = n.kind == ObjectNeed::Kind::Tag     ? obj.tag == n.name
               : n.kind == ObjectNeed::Kind::Layer ? obj.layer == assets_.layer(n.name)
                                                   : hasPart(obj, n.part);
    if (!met) w_.fail(id, "behaviour " + cls + " needs " + needText(n) + " on its object: " + n.why);
  }
}

void Builder::setFields(const ClassInfo& info, Behaviour& ref, const JsonValue& fields, const std::string& id,
                        const std::string& prefix) {
  const std::string& cls = info.name;
  // Members come sorted by key, so fields are set and errors reported in that order, not in the
  // order of the file.
  for (auto& [name, value] : fields.items()) {
    Here field(w_, name.data());
    const FieldInfo* f = info.field(name);
    std::string ctx = "behaviour " + cls + ": field '" + std::string(name) + "'";
    if (!f) {
      std::vector<std::string_view> names;
      for (const FieldInfo& known : info.fields) names.push_back(known.name);
      std::string near = didYouMean(name, names);
      w_.fail(id, ctx + ": unknown field" + (near.empty() ? "; `llavero classes` lists the fields of " + cls : near));
      continue;
    }
    setField(*f, ref, value, id, ctx, prefix);
  }
}

// The callbacks given to pending hold `addr` and a reference to `f`, not copies, so the behaviour
// and its class info must stay where they are until those have run.
void Builder::setField(const FieldInfo& f, Behaviour& b, const JsonValue& v, const std::string& id, const std::string& ctx,
                       const std::string& prefix) {
  void* addr = f.address(b);
  auto wrong = [&] { w_.fail(id, ctx + ": expected " + fieldTypeName(f.type) + ", got " + kindOf(v)); };
  auto outOfRange = [&] { w_.fail(id, ctx + ": " + v.dump() + " is out of range for " + fieldTypeName(f.type)); };
  double d = 0;
  // A reference is '#' and at least one more character: "#a" passes, "#" and "a" do not.
  auto refOk = [](const JsonValue& r) { return r.is_string() && r.get<std::string>().size() > 1 && r.get<std::string>()[0] == '#'; };
  switch (f.type) {
    case FieldType::Bool:
      if (v.is_boolean()) *static_cast<bool*>(addr) = v.get<bool>();
      else wrong();
      break;
    case FieldType::Int:
      // The type is judged by how the number was read, so 3.0 is a wrong type here, not out of
      // range. Going through a double loses nothing, as it holds every 32-bit int exactly.
      if (!v.is_number_integer()) wrong();
      else if (!number(v, INT_MAX, d)) outOfRange();
      else *static_cast<int*>(addr) = static_cast<int>(d);
      break;
    case FieldType::Float:
      if (!v.is_number()) wrong();
      else if (!number(v, FLT_MAX, d)) outOfRange();
      else *static_cast<float*>(addr) = static_cast<float>(d);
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
        // With no scenes listed there is nothing to check against, so any name is accepted. An
        // unknown name is reported but still stored.
        if (!s.empty() && !assets_.scenes.empty() && !assets_.scenes.count(s))
          w_.fail(id, ctx + ": '" + s + "' names no scene" + sceneHint(s));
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
      pending(id, ctx, refTarget(v.get<std::string>(), prefix), [addr, &f](SceneObject& t, std::string& why) {
                         if (!carries(t, f.part, why)) return false;
                         *static_cast<ObjectRef*>(addr) = ObjectRef(t);
                         return true;
                       });
      break;
    case FieldType::ObjectList: {
      if (!v.is_array()) {
        wrong();
        break;
      }
      auto* list = static_cast<std::vector<ObjectRef>*>(addr);
      // Sized before any callback is made, because each one writes to its own index. Null and bad
      // entries keep their place as empty references: ["#a", null, "#b"] gives three slots, the
      // middle one empty.
      list->assign(v.size(), ObjectRef());
      for (size_t i = 0; i < v.size(); ++i) {
        if (v[i].is_null()) continue;
        if (!refOk(v[i])) {
          w_.fail(id, ctx + "[" + std::to_string(i) + "]: expected \"#id\", got " + kindOf(v[i]));
          continue;
        }
        pending(id, ctx + "[" + std::to_string(i) + "]", refTarget(v[i].get<std::string>(), prefix),
                         [list, i, &f](SceneObject& t, std::string& why) {
                           if (!carries(t, f.part, why)) return false;
                           (*list)[i] = ObjectRef(t);
                           return true;
                         });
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
      // The JSON list replaces whatever the class put there. Bad entries are dropped, not held as
      // gaps, so ["a", 3, "b"] leaves "b" at index 1.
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
      // Each known layer sets the bit of its index, so indexes 0 and 3 give 9, and naming a layer
      // twice changes nothing. Entries that aren't strings take -1 and so share the unknown-layer
      // message.
      LayerMask m;
      for (auto& l : v) {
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
      pending(id, ctx, refTarget(v.get<std::string>(), prefix),
                       [addr, &f](SceneObject& t, std::string& why) {
                         // The first behaviour with exactly the wanted class name satisfies the
                         // link; ones without class info are passed over.
                         for (auto& tb : t.behaviours())
                           if (tb->classInfo() && tb->classInfo()->name == f.linkClass) {
                             f.link(addr, t);
                             return true;
                           }
                         why = "'#" + t.name() + "' carries no " + f.linkClass;
                         return false;
                       });
      break;
    case FieldType::FloatList: {
      if (!v.is_array()) {
        wrong();
        break;
      }
      auto* list = static_cast<std::vector<float>*>(addr);
      list->clear();
      for (auto& n : v) {
        // One message covers both a wrong type and a number too large; the entry is left out and
        // later ones move up.
        if (number(n, FLT_MAX, d)) list->push_back(static_cast<float>(d));
        else w_.fail(id, ctx + ": every entry must be a number within a float's range");
      }
      break;
    }
  }
}

}  // namespace host
