#pragma once
// Each game class lists its scene-set fields and bindable operations once, by name. The scene loader,
// the validator, `llavero classes` and the input scripts all work from this one list.
#include <functional>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "host/behaviour.h"
#include "host/math.h"
#include "host/parts.h"
#include "host/physics.h"
#include "host/ref.h"
#include "host/scene_object.h"

namespace host {

enum class FieldType {
  Bool, Int, Float, String, SceneName, Point, Object, ObjectList, SpriteValue, SpriteList, Layers,
  BehaviourLink, FloatList
};
const char* fieldTypeName(FieldType t);

/// A part of its object that a behaviour reaches through a reference field: the object the field
/// names must carry it, or the scene is refused.
enum class Part { None, Ui, Sprite, Body, Audio, Video };
const char* partName(Part p);
bool hasPart(const SceneObject& o, Part p);

enum class ArgType { None, String, SceneName, Int, Float, Bool };
const char* argTypeName(ArgType t);

struct OpArg {
  std::string text;
  double number = 0;
};

struct FieldInfo {
  std::string name;
  FieldType type;
  std::function<void*(Behaviour&)> address;
  /// For BehaviourLink: the class the referenced object must carry, and how to bind the link.
  std::string linkClass;
  std::function<void(void* field, SceneObject& target)> link;
  bool required = false;  ///< `llavero check` refuses a scene that leaves it unset
  Part part = Part::None;  ///< for Object and ObjectList: what each object named must carry
};

struct OpInfo {
  std::string name;
  ArgType arg = ArgType::None;
  std::function<void(Behaviour&, const OpArg&)> call;
};

struct ClassInfo {
  std::string name;
  std::type_index type = typeid(void);
  std::function<std::unique_ptr<Behaviour>()> make;
  std::vector<FieldInfo> fields;
  std::vector<OpInfo> ops;
  bool createFirst = false;  ///< creation hook runs before every other behaviour of the scene
  bool gameState = false;    ///< the class whose live instance --dump-state and `expect` read
  const FieldInfo* field(std::string_view n) const;
  const OpInfo* op(const std::string& n) const;
};

struct RegistryError : std::logic_error {
  using std::logic_error::logic_error;
};

template <class M>
constexpr FieldType fieldTypeOf();

template <class T>
class ClassBuilder {
 public:
  explicit ClassBuilder(ClassInfo& info) : info_(info) {}

  template <class M>
  ClassBuilder& field(const std::string& name, M T::*member) {
    addField(name, fieldTypeOf<M>(), member);
    return *this;
  }
  /// A string field that must name a shipped scene.
  ClassBuilder& scene(const std::string& name, std::string T::*member) {
    addField(name, FieldType::SceneName, member);
    return *this;
  }
  template <class U>
  ClassBuilder& link(const std::string& name, const std::string& className, BehaviourRef<U> T::*member) {
    FieldInfo& f = addField(name, FieldType::BehaviourLink, member);
    f.linkClass = className;
    f.link = [](void* field, SceneObject& target) {
      *static_cast<BehaviourRef<U>*>(field) = BehaviourRef<U>(target.find<U>(), ObjectRef(target));
    };
    return *this;
  }

  ClassBuilder& op(const std::string& name, void (T::*fn)()) {
    return addOp(name, ArgType::None, [fn](Behaviour& b, const OpArg&) { (static_cast<T&>(b).*fn)(); });
  }
  ClassBuilder& op(const std::string& name, void (T::*fn)(std::string)) {
    return addOp(name, ArgType::String,
                 [fn](Behaviour& b, const OpArg& a) { (static_cast<T&>(b).*fn)(a.text); });
  }
  ClassBuilder& op(const std::string& name, void (T::*fn)(int)) {
    return addOp(name, ArgType::Int,
                 [fn](Behaviour& b, const OpArg& a) { (static_cast<T&>(b).*fn)(static_cast<int>(a.number)); });
  }
  ClassBuilder& op(const std::string& name, void (T::*fn)(float)) {
    return addOp(name, ArgType::Float,
                 [fn](Behaviour& b, const OpArg& a) { (static_cast<T&>(b).*fn)(static_cast<float>(a.number)); });
  }
  ClassBuilder& op(const std::string& name, void (T::*fn)(bool)) {
    return addOp(name, ArgType::Bool,
                 [fn](Behaviour& b, const OpArg& a) { (static_cast<T&>(b).*fn)(a.number != 0); });
  }
  /// An operation whose string argument must name a shipped scene (CargaNivel).
  ClassBuilder& sceneOp(const std::string& name, void (T::*fn)(std::string)) {
    op(name, fn);
    info_.ops.back().arg = ArgType::SceneName;
    return *this;
  }
  /// Marks the field registered last as one the behaviour cannot work without.
  ClassBuilder& required() {
    info_.fields.back().required = true;
    return *this;
  }
  /// Marks the reference field registered last as one whose objects must carry `part`.
  ClassBuilder& needs(Part part) {
    FieldInfo& f = info_.fields.back();
    if (f.type != FieldType::Object && f.type != FieldType::ObjectList)
      throw RegistryError(info_.name + ": field '" + f.name + "' names no object, so it needs no part");
    f.part = part;
    return *this;
  }
  ClassBuilder& createFirst() {
    info_.createFirst = true;
    return *this;
  }
  ClassBuilder& gameState() {
    info_.gameState = true;
    return *this;
  }

 private:
  template <class M>
  FieldInfo& addField(const std::string& name, FieldType type, M T::*member) {
    if (info_.field(name)) throw RegistryError(info_.name + ": field '" + name + "' registered twice");
    info_.fields.push_back({name, type, [member](Behaviour& b) -> void* { return &(static_cast<T&>(b).*member); }, {}, {}, false});
    return info_.fields.back();
  }
  ClassBuilder& addOp(const std::string& name, ArgType arg, std::function<void(Behaviour&, const OpArg&)> call) {
    if (info_.op(name)) throw RegistryError(info_.name + ": operation '" + name + "' registered twice");
    info_.ops.push_back({name, arg, std::move(call)});
    return *this;
  }
  ClassInfo& info_;
};

class Registry {
 public:
  /// Registers a class; a second class of the same name is refused.
  template <class T>
  ClassBuilder<T> add(const std::string& name) {
    static_assert(std::is_base_of_v<Behaviour, T>);
    if (find(name)) throw RegistryError("class '" + name + "' registered twice");
    auto info = std::make_unique<ClassInfo>();
    info->name = name;
    info->type = typeid(T);
    info->make = [] { return std::make_unique<T>(); };
    classes_.push_back(std::move(info));
    return ClassBuilder<T>(*classes_.back());
  }
  const ClassInfo* find(const std::string& name) const;
  const ClassInfo* find(std::type_index type) const;
  /// Throws RegistryError naming the class when it is unknown.
  const ClassInfo& get(const std::string& name) const;
  const std::vector<std::unique_ptr<ClassInfo>>& classes() const { return classes_; }

  /// A scene the game code loads by name, or a tag it compares: the content must provide each one
  /// (`llavero check` says which it lacks).
  Registry& codeScene(const std::string& name) {
    codeScenes_.insert(name);
    return *this;
  }
  Registry& codeTag(const std::string& tag) {
    codeTags_.insert(tag);
    return *this;
  }
  const std::set<std::string>& codeScenes() const { return codeScenes_; }
  const std::set<std::string>& codeTags() const { return codeTags_; }

 private:
  std::vector<std::unique_ptr<ClassInfo>> classes_;
  std::set<std::string> codeScenes_, codeTags_;
};

// Field types a game class may register.
template <class M>
constexpr FieldType fieldTypeOf() {
  if constexpr (std::is_same_v<M, bool>) return FieldType::Bool;
  else if constexpr (std::is_same_v<M, int>) return FieldType::Int;
  else if constexpr (std::is_same_v<M, float>) return FieldType::Float;
  else if constexpr (std::is_same_v<M, std::string>) return FieldType::String;
  else if constexpr (std::is_same_v<M, Vec3>) return FieldType::Point;
  else if constexpr (std::is_same_v<M, ObjectRef>) return FieldType::Object;
  else if constexpr (std::is_same_v<M, std::vector<ObjectRef>>) return FieldType::ObjectList;
  else if constexpr (std::is_same_v<M, Sprite>) return FieldType::SpriteValue;
  else if constexpr (std::is_same_v<M, std::vector<Sprite>>) return FieldType::SpriteList;
  else if constexpr (std::is_same_v<M, LayerMask>) return FieldType::Layers;
  else if constexpr (std::is_same_v<M, std::vector<float>>) return FieldType::FloatList;
  else static_assert(sizeof(M) == 0, "this field type cannot be set from a scene file");
}

}  // namespace host
