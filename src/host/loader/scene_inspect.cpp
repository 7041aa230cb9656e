/*
 * Turns behaviour fields and live objects into JSON, which feeds the dumps, the property reads and
 * the defaults in the class reference. fieldJson converts one field by its type tag, behaviourJson
 * gathers the fields of a behaviour, and objectProperties joins those to the object's own parts.
 * readProperty looks properties up in that same JSON and flattens the result with valueText, so
 * renaming a key in objectProperties also changes what scripts can name. Nothing is cached here;
 * values are read afresh on each call.
 */
#include "host/loader/scene_inspect.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <sstream>

#include "host/compat.h"

namespace host {

using json = nlohmann::json;

namespace {

// Whole values below 1e15 print without decimals, so 3.0 gives "3"; the bound also keeps the cast
// inside long long. Other values are narrowed to float first, so a 0.1f that was widened to
// 0.10000000149 prints as "0.1" again.
std::string numberText(double d) {
  if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e15) return std::to_string(static_cast<long long>(d));
  return shortestText(static_cast<float>(d));
}

// The address is untyped, so f.type alone decides the cast, and each case must match the type the
// field really has. A type with no case here ends up as null.
json fieldJson(const FieldInfo& f, Behaviour& b) {
  void* a = f.address(b);
  auto refName = [](const ObjectRef& r) -> json { return r.get() ? json("#" + r.get()->name()) : json(); };
  switch (f.type) {
    case FieldType::Bool: return *static_cast<bool*>(a);
    case FieldType::Int: return *static_cast<int*>(a);
    case FieldType::Float: {
      float v = *static_cast<float*>(a);
      // JSON has no NaN or infinity, and json::parse would throw on their text.
      if (!std::isfinite(v)) return json();
      // Going through text keeps the short form: storing 0.1f directly would widen it to double
      // and dump the extra digits.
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

/// The properties of one object, by the names the dump shows and scripts read.
json objectProperties(const Texts& texts, SceneObject& o) {
  Vec3 p = o.position();
  json j = {{"id", o.name()},
            {"tag", o.tag},
            {"shown", o.shown()},
            {"active", o.shownInHierarchy()},
            {"position", {p.x, p.y, p.z}}};
  // From here on a key exists only if the object has that part, and readProperty relies on this to
  // tell what can be read.
  if (o.parent()) j["parent"] = o.parent()->name();
  if (o.sprite()) j["flipX"] = o.sprite()->flipX;
  if (o.ui() && o.ui()->hasImage) j["image"] = o.ui()->image.sprite.name;
  if (o.ui() && o.ui()->hasText) j["text"] = texts.shown(o.ui()->text.text);
  if (o.ui() && o.ui()->hasSlider) j["value"] = o.ui()->slider.value;
  if (o.animator()) {
    json flags = json::object();
    for (auto& [n, v] : o.animator()->flags()) flags[n] = v;
    j["flags"] = flags;
  }
  json bs = json::object();
  for (auto& b : o.behaviours())
    if (b->classInfo()) bs[b->className()] = behaviourJson(*b);
  if (!bs.empty()) j["behaviours"] = bs;
  return j;
}

// Strings come back without their JSON quotes, and floats go through numberText, so a slider at
// 5.0 reads "5".
std::string valueText(const json& j) {
  if (j.is_string()) return j.get<std::string>();
  if (j.is_number_float()) return numberText(j.get<double>());
  return j.dump();
}

}  // namespace

std::string fieldText(const FieldInfo& field, Behaviour& b) { return valueText(fieldJson(field, b)); }

bool readProperty(Host& host, const std::string& what, Reading& out, std::string& why) {
  if (what == "scene") {
    out.text = host.scenes().current();
    return true;
  }
  if (what.find('.') == std::string::npos) {
    Behaviour* s = host.gameState();
    const FieldInfo* f = s && s->classInfo() ? s->classInfo()->field(what) : nullptr;
    if (!f) {
      why = "the game state has no field '" + what + "'";
      return false;
    }
    out.text = fieldText(*f, *s);
    return true;
  }
  // Prefab ids hold dots too ("pause.panel"), so the longest prefix naming an object is the object.
  SceneObject* o = nullptr;
  std::string rest;
  // For "player.Health.hp" this tries "player.Health" first, then "player" with "Health.hp" as the
  // rest. The dot > 0 test stops a leading dot from wrapping dot - 1 round to npos, which would
  // restart the search from the end.
  for (auto dot = what.rfind('.'); !o && dot != std::string::npos && dot > 0; dot = what.rfind('.', dot - 1)) {
    o = host.find(what.substr(0, dot));
    rest = what.substr(dot + 1);
  }
  if (!o) {
    why = "no object '" + what.substr(0, what.find('.')) + "' in scene '" + host.scenes().current() + "'";
    return false;
  }
  json props = objectProperties(host.texts(), *o);
  if (rest == "x" || rest == "y") {
    double v = props["position"][rest == "x" ? 0 : 1].get<double>();
    out.coordinate = v;
    out.text = std::to_string(v);
    return true;
  }
  // A dot left in the rest means Class.field. If that lookup misses, control drops to the error
  // below and is not tried as an animator flag.
  auto dot = rest.find('.');
  if (dot != std::string::npos) {
    std::string cls = rest.substr(0, dot), field = rest.substr(dot + 1);
    auto b = props.find("behaviours");
    if (b != props.end() && b->contains(cls) && (*b)[cls].contains(field)) {
      out.text = valueText((*b)[cls][field]);
      return true;
    }
  } else if (props.contains(rest)) {
    out.text = valueText(props[rest]);
    out.exact = rest == "text";
    return true;
  } else if (o->animator()) {
    // Tried last, so a property hides an animator flag of the same name.
    out.text = o->animator()->getBool(rest) ? "true" : "false";
    return true;
  }
  why = "cannot read '" + what + "'";
  return false;
}

std::string stateJson(Host& host) {
  Behaviour* s = host.gameState();
  if (!s) return "null";
  return behaviourJson(*s).dump(2);
}

std::string objectsJson(Host& host) {
  json out = json::array();
  auto add = [&](const std::vector<std::shared_ptr<SceneObject>>& list, bool kept) {
    for (auto& o : list) {
      // A destroyed object can still be in the list, so it is skipped here.
      if (o->destroyed()) continue;
      json j = objectProperties(host.texts(), *o);
      if (kept) j["kept"] = true;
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
    if (!c->about.empty()) out << "  about " << c->about << "\n";
    for (const ObjectNeed& n : c->needs) {
      out << "  needs " << needText(n) << ": " << n.why << "\n";
    }
    // A fresh instance, attached to no object, supplies the default values that fieldJson reads
    // below.
    auto inst = c->make();
    for (auto& f : c->fields) {
      out << "  field " << f.name << " : " << fieldTypeName(f.type);
      if (f.type == FieldType::BehaviourLink) out << " (" << f.linkClass << ")";
      if (f.part != Part::None) out << " (with " << partName(f.part) << ")";
      json d = fieldJson(f, *inst);
      // Null, empty text and empty lists print no default, while 0 and false do. A link is left
      // out because fieldJson gives a fixed placeholder for it.
      bool empty = d.is_null() || (d.is_string() && d.get<std::string>().empty()) || (d.is_array() && d.empty());
      if (!empty && f.type != FieldType::Object && f.type != FieldType::BehaviourLink) out << " = " << d.dump();
      if (f.required) out << ", required";
      if (!f.requiredWhile.field.empty())
        out << ", required while " << f.requiredWhile.field << " is " << f.requiredWhile.low << " to " << f.requiredWhile.high;
      if (!f.about.empty()) out << " -- " << f.about;
      out << "\n";
    }
    for (auto& o : c->ops) {
      out << "  op " << o.name << "(" << (o.arg == ArgType::None ? "" : argTypeName(o.arg)) << ")";
      if (!o.about.empty()) out << " -- " << o.about;
      out << "\n";
    }
  }
  return out.str();
}

}  // namespace host
