#pragma once
// Each game class lists its scene-set fields and bindable operations once, by name. The scene loader,
// the validator, `llavero classes` and the input scripts all work from this one list.
#include <array>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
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

/// A part of an object that a behaviour reaches, on its own object or through a reference field: the
/// object must carry it, or the scene is refused. A trigger is a collider marked `trigger` (an area
/// that reports entries); a wall is one that is not.
enum class Part { None, Ui, Sprite, Body, Audio, Video, Animator, Camera, Trigger, Wall };
const char* partName(Part p);
bool hasPart(const SceneObject& o, Part p);

enum class ArgType { None, String, SceneName, Int, Float, Bool };
const char* argTypeName(ArgType t);

struct OpArg {
  std::string text;
  double number = 0;
};

/// A pointer to a member of a game class, kept as its bytes beside one small function that uses it:
/// a std::function per field and operation of every class was most of the code run at each start.
using MemberBits = std::array<unsigned char, 16>;

/// A field required only while an int field of the same behaviour is within [low, high].
struct RequiredWhile {
  std::string field;
  int low = 0, high = 0;
};

/// What a behaviour needs of the object that carries it to work at all; `llavero check` refuses an
/// object without it, naming the need and why.
struct ObjectNeed {
  enum class Kind { Tag, Layer, Part } kind = Kind::Part;
  std::string name;  ///< the tag or the layer
  Part part = Part::None;
  std::string why;
};

/// The need as a designer reads it: "tag 'clock'", "layer 'Ground'", "an animator".
std::string needText(const ObjectNeed& need);

struct FieldInfo {
  std::string name;
  FieldType type;
  std::string about;  ///< what it does, with its units, in one line
  /// Where the field lives in `b`, a behaviour of the field's class.
  void* address(Behaviour& b) const { return locate(b, member); }
  void* (*locate)(Behaviour&, const MemberBits&) = nullptr;
  MemberBits member{};
  /// For BehaviourLink: the class the referenced object must carry, and how to bind the link.
  std::string linkClass;
  std::function<void(void* field, SceneObject& target)> link;
  bool required = false;  ///< `llavero check` refuses a scene that leaves it unset
  RequiredWhile requiredWhile;  ///< or, with a field named, only while that field is in range
  Part part = Part::None;  ///< for Object and ObjectList: what each object named must carry
};

struct OpInfo {
  std::string name;
  ArgType arg = ArgType::None;
  std::string about;
  void call(Behaviour& b, const OpArg& a) const { invoke(b, a, member); }
  void (*invoke)(Behaviour&, const OpArg&, const MemberBits&) = nullptr;
  MemberBits member{};
};

struct ClassInfo {
  std::string name;
  std::type_index type = typeid(void);
  std::unique_ptr<Behaviour> (*make)() = nullptr;
  std::string about;  ///< what it does, in one line
  std::vector<FieldInfo> fields;
  std::vector<OpInfo> ops;
  std::vector<ObjectNeed> needs;
  bool createFirst = false;  ///< creation hook runs before every other behaviour of the scene
  bool gameState = false;    ///< the class whose live instance --dump-state and `expect` read
  const FieldInfo* field(std::string_view n) const;
  const OpInfo* op(const std::string& n) const;

  // What ClassBuilder does, out of line: every game class registers at every start, and code made
  // once per field of every class would be hundreds of kilobytes run once, cold.
  FieldInfo& addField(std::string_view name, FieldType type, void* (*locate)(Behaviour&, const MemberBits&),
                      const MemberBits& member);
  OpInfo& addOp(std::string_view name, ArgType arg, void (*invoke)(Behaviour&, const OpArg&, const MemberBits&),
                const MemberBits& member);
  /// Marks the reference field registered last as one whose objects must carry `part`.
  void lastFieldNeeds(Part part);
  /// Sets the line on the operation or field registered last, or on the class before either.
  void describeLast(std::string_view text);
  void lastFieldRequiredWhile(std::string_view field, int low, int high);
  void describeField(std::string_view field, std::string_view text);

 private:
  enum class Last { Class, Field, Op } last_ = Last::Class;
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
  ClassBuilder& field(std::string_view name, M T::*member) {
    addField(name, fieldTypeOf<M>(), member);
    return *this;
  }
  /// A string field that must name a shipped scene.
  ClassBuilder& scene(std::string_view name, std::string T::*member) {
    addField(name, FieldType::SceneName, member);
    return *this;
  }
  template <class U>
  ClassBuilder& link(std::string_view name, const std::string& className, BehaviourRef<U> T::*member) {
    FieldInfo& f = addField(name, FieldType::BehaviourLink, member);
    f.linkClass = className;
    f.link = [](void* field, SceneObject& target) {
      *static_cast<BehaviourRef<U>*>(field) = BehaviourRef<U>(target.find<U>(), ObjectRef(target));
    };
    return *this;
  }

  ClassBuilder& op(std::string_view name, void (T::*fn)()) { return addOp(name, ArgType::None, fn); }
  ClassBuilder& op(std::string_view name, void (T::*fn)(std::string)) { return addOp(name, ArgType::String, fn); }
  ClassBuilder& op(std::string_view name, void (T::*fn)(int)) { return addOp(name, ArgType::Int, fn); }
  ClassBuilder& op(std::string_view name, void (T::*fn)(float)) { return addOp(name, ArgType::Float, fn); }
  ClassBuilder& op(std::string_view name, void (T::*fn)(bool)) { return addOp(name, ArgType::Bool, fn); }
  /// An operation whose string argument must name a shipped scene (CargaNivel).
  ClassBuilder& sceneOp(std::string_view name, void (T::*fn)(std::string)) {
    op(name, fn);
    info_.ops.back().arg = ArgType::SceneName;
    return *this;
  }
  /// Marks the field registered last as one the behaviour cannot work without.
  ClassBuilder& required() {
    info_.fields.back().required = true;
    return *this;
  }
  /// ... only while the int field `field` is from `low` to `high` (a key's companions, keys 1 to 3).
  ClassBuilder& requiredWhile(std::string_view field, int low, int high) {
    info_.lastFieldRequiredWhile(field, low, high);
    return *this;
  }
  /// One line on what the class, or the field or operation registered last, does, with units.
  ClassBuilder& about(std::string_view text) {
    info_.describeLast(text);
    return *this;
  }
  /// One line on the field `field`, registered before: for fields several classes share, worded once.
  ClassBuilder& aboutField(std::string_view field, std::string_view text) {
    info_.describeField(field, text);
    return *this;
  }
  /// The carrying object must be tagged `tag`, or be on `layer`, or carry `part`; `why` says
  /// what goes wrong without it.
  ClassBuilder& tagged(std::string_view tag, std::string_view why) {
    info_.needs.push_back({ObjectNeed::Kind::Tag, std::string(tag), Part::None, std::string(why)});
    return *this;
  }
  ClassBuilder& onLayer(std::string_view layer, std::string_view why) {
    info_.needs.push_back({ObjectNeed::Kind::Layer, std::string(layer), Part::None, std::string(why)});
    return *this;
  }
  ClassBuilder& carries(Part part, std::string_view why) {
    info_.needs.push_back({ObjectNeed::Kind::Part, "", part, std::string(why)});
    return *this;
  }
  /// Marks the reference field registered last as one whose objects must carry `part`.
  ClassBuilder& needs(Part part) {
    info_.lastFieldNeeds(part);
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
  template <class P>
  static MemberBits bitsOf(P member) {
    static_assert(sizeof member <= sizeof(MemberBits));
    MemberBits bits{};
    std::memcpy(bits.data(), &member, sizeof member);
    return bits;
  }
  template <class P>
  static P memberFrom(const MemberBits& bits) {
    P member;
    std::memcpy(&member, bits.data(), sizeof member);
    return member;
  }
  template <class M>
  FieldInfo& addField(std::string_view name, FieldType type, M T::*member) {
    return info_.addField(name, type, &fieldOf<M>, bitsOf(member));
  }
  template <class M>
  static void* fieldOf(Behaviour& b, const MemberBits& bits) {
    return &(static_cast<T&>(b).*memberFrom<M T::*>(bits));
  }
  template <class F>
  ClassBuilder& addOp(std::string_view name, ArgType arg, F fn) {
    info_.addOp(name, arg, &invoke<F>, bitsOf(fn));
    return *this;
  }
  /// Calls the operation with the argument its signature takes.
  template <class F>
  static void invoke(Behaviour& b, const OpArg& a, const MemberBits& bits) {
    T& t = static_cast<T&>(b);
    F fn = memberFrom<F>(bits);
    if constexpr (std::is_same_v<F, void (T::*)()>) (t.*fn)();
    else if constexpr (std::is_same_v<F, void (T::*)(std::string)>) (t.*fn)(a.text);
    else if constexpr (std::is_same_v<F, void (T::*)(int)>) (t.*fn)(static_cast<int>(a.number));
    else if constexpr (std::is_same_v<F, void (T::*)(float)>) (t.*fn)(static_cast<float>(a.number));
    else (t.*fn)(a.number != 0);
  }
  ClassInfo& info_;
};

class Registry {
 public:
  /// Registers a class; a second class of the same name is refused.
  template <class T>
  ClassBuilder<T> add(std::string_view name) {
    static_assert(std::is_base_of_v<Behaviour, T>);
    return ClassBuilder<T>(addClass(name, typeid(T), [] { return std::unique_ptr<Behaviour>(std::make_unique<T>()); }));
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
  /// The main menu: where a run starts, and where a phone's back key leaves the game.
  Registry& mainMenu(const std::string& name) {
    mainMenu_ = name;
    return *this;
  }
  const std::string& mainMenu() const { return mainMenu_; }

 private:
  ClassInfo& addClass(std::string_view name, std::type_index type, std::unique_ptr<Behaviour> (*make)());

  std::vector<std::unique_ptr<ClassInfo>> classes_;
  std::map<std::string_view, const ClassInfo*> byName_;  ///< every behaviour of every scene is looked up here
  std::set<std::string> codeScenes_, codeTags_;
  std::string mainMenu_;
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
