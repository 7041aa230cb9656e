/*
 * Builds and searches the table of game classes, and turns its enum values into text. A class
 * enters through addClass, its fields and operations are then appended to the ClassInfo that call
 * returns, and lookups by name or type read the result. A duplicate name throws RegistryError
 * before anything is added, so a refused entry leaves the table as it was.
 */
#include "host/registry.h"

namespace host {

const char* fieldTypeName(FieldType t) {
  switch (t) {
    case FieldType::Bool: return "bool";
    case FieldType::Int: return "int";
    case FieldType::Float: return "float";
    case FieldType::String: return "string";
    case FieldType::SceneName: return "scene name";
    case FieldType::Point: return "point [x, y, z]";
    case FieldType::Object: return "object reference \"#id\"";
    case FieldType::ObjectList: return "list of object references";
    case FieldType::SpriteValue: return "sprite name";
    case FieldType::SpriteList: return "list of sprite names";
    case FieldType::Layers: return "list of layer names";
    case FieldType::BehaviourLink: return "object reference to a behaviour";
    case FieldType::FloatList: return "list of numbers";
  }
  // Reached only by a value that matches no enumerator above.
  return "?";
}

const char* partName(Part p) {
  switch (p) {
    case Part::None: return "";
    case Part::Ui: return "ui";
    case Part::Sprite: return "sprite";
    case Part::Body: return "body";
    case Part::Audio: return "audio";
    case Part::Video: return "video";
  }
  return "?";
}

bool hasPart(const SceneObject& o, Part p) {
  switch (p) {
    case Part::None: return true;
    case Part::Ui: return o.ui();
    case Part::Sprite: return o.sprite();
    case Part::Body: return o.body();
    case Part::Audio: return o.audio();
    case Part::Video: return o.video();
  }
  return false;
}

const char* argTypeName(ArgType t) {
  switch (t) {
    case ArgType::None: return "none";
    case ArgType::String: return "string";
    case ArgType::SceneName: return "scene name";
    case ArgType::Int: return "int";
    case ArgType::Float: return "float";
    case ArgType::Bool: return "bool";
  }
  return "?";
}

const FieldInfo* ClassInfo::field(std::string_view n) const {
  for (auto& f : fields)
    if (f.name == n) return &f;
  return nullptr;
}

const OpInfo* ClassInfo::op(const std::string& n) const {
  for (auto& o : ops)
    if (o.name == n) return &o;
  return nullptr;
}

FieldInfo& ClassInfo::addField(std::string_view fieldName, FieldType type,
                               void* (*locate)(Behaviour&, const MemberBits&), const MemberBits& member) {
  if (field(fieldName)) throw RegistryError(name + ": field '" + std::string(fieldName) + "' registered twice");
  // This reference points into the vector, so it holds only until another field is added, which
  // may move the storage.
  FieldInfo& f = fields.emplace_back();
  f.name = fieldName;
  f.type = type;
  f.locate = locate;
  f.member = member;
  return f;
}

OpInfo& ClassInfo::addOp(std::string_view opName, ArgType arg, void (*invoke)(Behaviour&, const OpArg&, const MemberBits&),
                        const MemberBits& member) {
  std::string n(opName);
  if (op(n)) throw RegistryError(name + ": operation '" + n + "' registered twice");
  return ops.emplace_back(OpInfo{std::move(n), arg, invoke, member});
}

void ClassInfo::lastFieldNeeds(Part part) {
  // Acts on the newest field, so one must already be registered: back() on an empty vector is
  // undefined. A BehaviourLink is refused here too, as only Object and ObjectList pass.
  FieldInfo& f = fields.back();
  if (f.type != FieldType::Object && f.type != FieldType::ObjectList)
    throw RegistryError(name + ": field '" + f.name + "' names no object, so it needs no part");
  f.part = part;
}

ClassInfo& Registry::addClass(std::string_view name, std::type_index type, std::unique_ptr<Behaviour> (*make)()) {
  std::string n(name);
  if (find(n)) throw RegistryError("class '" + n + "' registered twice");
  auto info = std::make_unique<ClassInfo>();
  info->name = std::move(n);
  info->type = type;
  info->make = make;
  classes_.push_back(std::move(info));
  // The key is a string_view into the ClassInfo's own name, not the caller's text. It stays valid
  // because each ClassInfo sits on the heap behind a unique_ptr, so growth of classes_ moves only
  // the pointers; changing name afterwards would break the lookup.
  byName_.emplace(classes_.back()->name, classes_.back().get());
  return *classes_.back();
}

const ClassInfo* Registry::find(const std::string& name) const {
  auto it = byName_.find(name);
  return it != byName_.end() ? it->second : nullptr;
}

const ClassInfo* Registry::find(std::type_index type) const {
  // Scans in registration order, so if one type is registered under two names, the first entry is
  // returned.
  for (auto& c : classes_)
    if (c->type == type) return c.get();
  return nullptr;
}

const ClassInfo& Registry::get(const std::string& name) const {
  if (auto* c = find(name)) return *c;
  throw RegistryError("unknown behaviour class '" + name + "'; `llavero classes` lists the known ones");
}

}  // namespace host
