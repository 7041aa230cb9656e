/*
 * Holds the table that describes behaviour classes: it adds classes, fields and operations, looks
 * them up, and turns the enum values into words for messages. A class enters through `addClass`,
 * then `ClassBuilder` fills its `ClassInfo` through `addField` and `addOp`. The calls that refine
 * an entry act on the one registered last, so their order matters. A duplicate name or a
 * refinement that does not fit throws `RegistryError`.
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
  // Reached only by a value outside the enumerators, since each case above returns.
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
    case Part::Animator: return "animator";
    case Part::Camera: return "camera";
    case Part::Trigger: return "trigger collider";
    case Part::Wall: return "solid collider";
  }
  return "?";
}

std::string needText(const ObjectNeed& need) {
  if (need.kind == ObjectNeed::Kind::Tag) return "tag '" + need.name + "'";
  if (need.kind == ObjectNeed::Kind::Layer) return "layer '" + need.name + "'";
  std::string part = partName(need.part);
  // The article follows the first letter: "an audio", but "a ui", because 'u' is left out of the
  // vowels.
  return (std::string("aeio").find(part[0]) != std::string::npos ? "an " : "a ") + part;
}

bool hasPart(const SceneObject& o, Part p) {
  switch (p) {
    case Part::None: return true;
    case Part::Ui: return o.ui();
    case Part::Sprite: return o.sprite();
    case Part::Body: return o.body();
    case Part::Audio: return o.audio();
    case Part::Video: return o.video();
    case Part::Animator: return o.animator();
    case Part::Camera: return o.camera();
    case Part::Trigger:
    case Part::Wall:
      // One collider of the wanted kind is enough, so an object with both kinds passes as Trigger
      // and as Wall, and one with no colliders passes as neither.
      for (const Collider2D& c : o.colliders())
        if (c.trigger == (p == Part::Trigger)) return true;
      return false;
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
  // The result points into the `fields` vector, so registering another field may invalidate it.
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
  // Checked before anything changes, so a refused name leaves the list and `last_` as they were.
  if (field(fieldName)) throw RegistryError(name + ": field '" + std::string(fieldName) + "' registered twice");
  last_ = Last::Field;
  // The returned reference holds only until the next field is added; `ClassBuilder::link` uses it
  // at once to set the link.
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
  last_ = Last::Op;
  // The braces follow the member order of `OpInfo`; the empty pair is `about`, filled later by
  // `describeLast`.
  return ops.emplace_back(OpInfo{std::move(n), arg, {}, invoke, member});
}

// `last_` starts at Class, so the class's own line must come before its first field or operation.
// After a field and then an operation, the text goes to the operation.
void ClassInfo::describeLast(std::string_view text) {
  (last_ == Last::Field ? fields.back().about : last_ == Last::Op ? ops.back().about : about) = text;
}

void ClassInfo::describeField(std::string_view n, std::string_view text) {
  for (auto& f : fields)
    if (f.name == n) {
      f.about = text;
      return;
    }
  throw RegistryError(name + ": no field '" + std::string(n) + "' to describe");
}

// Needs at least one field, as it changes `fields.back()`, even when an operation was registered
// since. The controlling field must already be in the list.
void ClassInfo::lastFieldRequiredWhile(std::string_view by, int low, int high) {
  const FieldInfo* other = field(by);
  if (!other || other->type != FieldType::Int)
    throw RegistryError(name + ": field '" + fields.back().name + "' is required by '" + std::string(by) +
                        "', which is no int field registered before it");
  fields.back().requiredWhile = {std::string(by), low, high};
}

void ClassInfo::lastFieldNeeds(Part part) {
  FieldInfo& f = fields.back();
  // A BehaviourLink is refused here too, although it also refers to an object.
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
  // The map's key is a view of the stored name, not of the caller's. Each `ClassInfo` has its own
  // heap allocation, so growth of `classes_` moves neither the name nor the object; changing the
  // name later would break the lookup.
  byName_.emplace(classes_.back()->name, classes_.back().get());
  return *classes_.back();
}

const ClassInfo* Registry::find(const std::string& name) const {
  auto it = byName_.find(name);
  return it != byName_.end() ? it->second : nullptr;
}

// Types are not checked for duplicates on registration, so if one type has two names, the first
// registered is found.
const ClassInfo* Registry::find(std::type_index type) const {
  for (auto& c : classes_)
    if (c->type == type) return c.get();
  return nullptr;
}

const ClassInfo& Registry::get(const std::string& name) const {
  if (auto* c = find(name)) return *c;
  throw RegistryError("unknown behaviour class '" + name + "'; `llavero classes` lists the known ones");
}

}  // namespace host
