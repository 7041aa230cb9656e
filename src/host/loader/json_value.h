#pragma once
// Inside the scene loader: a parsed JSON value that points into the text it came from. Every level
// start parses a scene of tens of kilobytes; a general-purpose document with a map and a string per
// member cost more than building the scene. Objects keep their members sorted by key, as a map
// would, so lookups and the order errors are reported in stay what they were.
#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace host {

struct JsonMember;

/// What values read from a text point into, kept by the caller as long as the values: decoded
/// strings, and the lists of every object and list read, taken from blocks freed all at once, so
/// a read value needs no freeing of its own.
class JsonStore {
 public:
  JsonStore() = default;
  JsonStore(const JsonStore&) = delete;
  JsonStore& operator=(const JsonStore&) = delete;

  /// `text`, kept where it does not move.
  std::string& keep(std::string text) { return texts_.emplace_back(std::move(text)); }
  /// Room for `count` values of T, aligned for them, constructed by the caller.
  template <class T>
  T* take(size_t count) {
    static_assert(alignof(T) <= alignof(std::max_align_t));
    return static_cast<T*>(take(count * sizeof(T)));
  }

 private:
  void* take(size_t bytes);

  std::list<std::string> texts_;  // unlike a deque, allocates nothing until a text is kept
  std::vector<std::unique_ptr<std::byte[]>> blocks_;
  size_t used_ = 0, size_ = 0;
};

class JsonValue {
 public:
  JsonValue() = default;
  JsonValue(const JsonValue& other);
  JsonValue(JsonValue&& other) noexcept;
  JsonValue& operator=(JsonValue other) noexcept;
  ~JsonValue();
  static JsonValue string(std::string_view kept);  ///< `kept` must outlive the value

  bool is_null() const { return kind_ == Kind::Null; }
  bool is_boolean() const { return kind_ == Kind::Bool; }
  bool is_number() const { return kind_ == Kind::Integer || kind_ == Kind::Unsigned || kind_ == Kind::Float; }
  bool is_number_integer() const { return kind_ == Kind::Integer || kind_ == Kind::Unsigned; }
  bool is_string() const { return kind_ == Kind::String; }
  bool is_array() const { return kind_ == Kind::Array; }
  bool is_object() const { return kind_ == Kind::Object; }

  /// Members of an object, items of a list; 0 for null and 1 for any other value.
  size_t size() const;
  bool empty() const { return size() == 0; }
  bool contains(std::string_view key) const { return find(key) != nullptr; }
  /// The member `key`, or nullptr: one look where contains() and [] would take two.
  const JsonValue* find(std::string_view key) const;
  /// The member `key`, or null when there is none.
  const JsonValue& operator[](std::string_view key) const;
  /// The member `key`, added as null when missing; a null value becomes an object first.
  JsonValue& operator[](std::string_view key);
  const JsonValue& operator[](size_t i) const { return payload_.items[i]; }
  bool operator==(std::string_view s) const { return is_string() && text() == s; }
  /// Where a string's characters are: in the text it was read from, unless it held escapes.
  const char* textAt() const { return is_string() ? payload_.text : nullptr; }

  template <class T>
  T get() const;

  /// An object's members, sorted by key (empty for anything else).
  std::span<const JsonMember> items() const;
  // A list's items (empty for anything else).
  const JsonValue* begin() const { return is_array() ? payload_.items : nullptr; }
  const JsonValue* end() const { return is_array() ? payload_.items + size_ : nullptr; }
  JsonValue* begin() { return is_array() ? payload_.items : nullptr; }
  JsonValue* end() { return is_array() ? payload_.items + size_ : nullptr; }

  /// The value as the JSON library holds it, and its text as that library writes it (for messages).
  nlohmann::json toLibrary() const;
  std::string dump() const;
  /// The library's value, its strings kept in `store`.
  static JsonValue fromLibrary(const nlohmann::json& j, JsonStore& store);

 private:
  friend class JsonReader;
  enum class Kind : uint8_t { Null, Bool, Integer, Unsigned, Float, String, Array, Object };
  std::string_view text() const { return {payload_.text, size_}; }
  /// Takes `count` values or members from the end of `from` into room in `store`; `from` keeps the rest.
  void takeItems(std::vector<JsonValue>& from, size_t count, JsonStore& store);
  void takeMembers(std::vector<JsonMember>& from, size_t count, JsonStore& store);
  void release();

  // Sixteen bytes a value: a level's scene holds thousands, and every one is fresh memory at a start.
  Kind kind_ = Kind::Null;
  bool owned_ = false;  ///< the list is this value's own (a copy or an edit), not in a store
  uint32_t size_ = 0;   ///< a string's length, a list's items or an object's members
  union {
    bool boolean;
    int64_t integer;
    uint64_t unsignedInteger;
    double floating;
    const char* text;
    JsonValue* items;
    JsonMember* members;
  } payload_{};
};

struct JsonMember {
  std::string_view key;
  JsonValue value;
};

template <>
std::string JsonValue::get<std::string>() const;
template <>
bool JsonValue::get<bool>() const;
template <>
double JsonValue::get<double>() const;

/// Parses `text`, which must outlive `out`, as the JSON library would for every text it takes here;
/// decoded strings go to `store`. False, with `out` unset, for anything else: invalid JSON, nesting
/// deeper than `maxDepth`, a number out of a double's range, and a leading byte-order mark, so the
/// library itself can word the error or take the rare text.
bool readJson(std::string_view text, int maxDepth, JsonStore& store, JsonValue& out);

/// What reading a content file's text came to.
enum class JsonRead { Ok, TooDeep, Invalid, NumberTooLarge };
/// Where a text stops being JSON (the offset of the byte at fault) and why, in a designer's words.
struct JsonError {
  size_t byte = 0;
  std::string reason;
};
/// `text` (outliving `out`) read as a content file: nesting no deeper than content may, then JSON.
/// `error` says where and why when it is Invalid.
JsonRead readContentJson(const std::string& text, JsonStore& store, JsonValue& out, JsonError& error);

}  // namespace host
