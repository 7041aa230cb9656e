/*
 * Turns JSON text into a tree of JsonValue nodes and offers lookup, editing and conversion on it.
 * readContentJson first tries JsonReader, a single recursive pass; when that gives up, it checks
 * the nesting depth, has nlohmann::json parse the text and converts the result with fromLibrary.
 * Both ways place lists, objects and decoded strings in a JsonStore, but the quick one leaves
 * strings without escapes as views into the source text. So the store and the text must outlive
 * the values read from them. Lists made by copying or editing a value live on the heap instead,
 * marked by owned_.
 */
#include "host/loader/json_value.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "host/loader/content_files.h"
#include "host/texts/number_text.h"

namespace host {

namespace {

bool lessKey(const JsonMember& m, std::string_view key) { return m.key < key; }

}  // namespace

void* JsonStore::take(size_t bytes) {
  // Sizes are rounded up so that the next piece starts aligned for any ordinary type: with an
  // alignment of 16, a request for 20 bytes uses 32.
  constexpr size_t align = alignof(std::max_align_t);
  bytes = (bytes + align - 1) / align * align;
  // What is left of the current block is given up when a request does not fit. Earlier blocks stay
  // in blocks_, so pointers already handed out remain valid. A request above 32 KiB gets a block
  // of just its own size.
  if (used_ + bytes > size_) {
    // Blocks stay below the size the heap would map on its own, so a later load reuses their memory.
    size_ = std::max<size_t>(bytes, 32 * 1024);
    blocks_.emplace_back(new std::byte[size_]);  // left unset: the values are moved in
    used_ = 0;
  }
  void* at = blocks_.back().get() + used_;
  used_ += bytes;
  return at;
}

// Copies lists and objects in depth onto the heap, each level through the element assignment.
// Strings and member names stay views, so a copy still depends on the store and text of the
// original.
JsonValue::JsonValue(const JsonValue& other) : kind_(other.kind_), size_(other.size_), payload_(other.payload_) {
  if (kind_ == Kind::Array) {
    payload_.items = new JsonValue[size_];
    std::copy(other.payload_.items, other.payload_.items + size_, payload_.items);
    owned_ = true;
  } else if (kind_ == Kind::Object) {
    payload_.members = new JsonMember[size_];
    std::copy(other.payload_.members, other.payload_.members + size_, payload_.members);
    owned_ = true;
  }
}

// The source becomes Null without ownership, so its destructor neither frees nor destroys the
// elements that this value has taken over.
JsonValue::JsonValue(JsonValue&& other) noexcept
    : kind_(other.kind_), owned_(other.owned_), size_(other.size_), payload_(other.payload_) {
  other.kind_ = Kind::Null;
  other.owned_ = false;
  other.size_ = 0;
}

// Taking `other` by value makes the copy or move before anything here changes, so assigning a
// value one of its own children works. The old contents leave with `other` and are released by its
// destructor.
JsonValue& JsonValue::operator=(JsonValue other) noexcept {
  std::swap(kind_, other.kind_);
  std::swap(owned_, other.owned_);
  std::swap(size_, other.size_);
  std::swap(payload_, other.payload_);
  return *this;
}

JsonValue::~JsonValue() { release(); }

// Ends the elements of a list or object: heap arrays are deleted, those in a store are destroyed
// in place and their memory left to the store. This walks store memory, so the store must still
// exist when its values die. The fields are not reset; a caller that goes on using the value must
// set them again.
void JsonValue::release() {
  if (owned_ && kind_ == Kind::Array) {
    delete[] payload_.items;
  } else if (owned_ && kind_ == Kind::Object) {
    delete[] payload_.members;
  } else if (kind_ == Kind::Array) {
    std::destroy_n(payload_.items, size_);  // in a store: its values may own edited lists
  } else if (kind_ == Kind::Object) {
    std::destroy_n(payload_.members, size_);
  }
}

// Wraps `kept` without copying it; the caller guarantees that the characters stay alive and that
// the length fits in 32 bits.
JsonValue JsonValue::string(std::string_view kept) {
  JsonValue v;
  v.kind_ = Kind::String;
  v.payload_.text = kept.data();
  v.size_ = static_cast<uint32_t>(kept.size());
  return v;
}

size_t JsonValue::size() const {
  switch (kind_) {
    case Kind::Null: return 0;
    case Kind::Array:
    case Kind::Object: return size_;
    default: return 1;
  }
}

// Anything but an object gives an empty span, which lets find() be called on a value of any kind.
std::span<const JsonMember> JsonValue::items() const {
  if (kind_ != Kind::Object) return {};
  return {payload_.members, size_};
}

const JsonValue* JsonValue::find(std::string_view key) const {
  std::span<const JsonMember> members = items();
  // Most objects have a handful of members: a straight look beats halving.
  if (members.size() <= 16) {
    for (auto& m : members)
      if (m.key == key) return &m.value;
    return nullptr;
  }
  // Halving relies on the members being sorted by key, which object(), fromLibrary() and the
  // editing operator[] each keep up.
  auto it = std::lower_bound(members.begin(), members.end(), key, lessKey);
  return it != members.end() && it->key == key ? &it->value : nullptr;
}

// A missing key gives a shared Null, so lookups can be chained through absent objects. A key
// holding null looks the same; find() tells the two apart.
const JsonValue& JsonValue::operator[](std::string_view key) const {
  static const JsonValue none;
  const JsonValue* v = find(key);
  return v ? *v : none;
}

// Finds or adds a member for editing. A value that is not an object is dropped and becomes one.
// The new member keeps `key` as a view, so its characters must outlive this value. Adding moves
// all members to a new array, which invalidates references from earlier calls.
JsonValue& JsonValue::operator[](std::string_view key) {
  if (kind_ != Kind::Object) *this = JsonValue();
  std::span<const JsonMember> members = items();
  // The place where the key is or belongs, keeping the order: adding "b" to members "a" and "c"
  // gives 1, so "a" stays at 0 and "c" moves to 2.
  size_t at = static_cast<size_t>(std::lower_bound(members.begin(), members.end(), key, lessKey) - members.begin());
  if (at < size_ && payload_.members[at].key == key) return payload_.members[at].value;
  auto* grown = new JsonMember[size_ + 1];
  std::move(payload_.members, payload_.members + at, grown);
  std::move(payload_.members + at, payload_.members + size_, grown + at + 1);
  grown[at].key = key;
  uint32_t size = size_ + 1;
  // Must run before the fields below change: it reads the old kind, ownership and size to end the
  // moved-from members in the right way.
  release();
  kind_ = Kind::Object;
  owned_ = true;
  payload_.members = grown;
  size_ = size;
  return grown[at].value;
}

// Moves the last `count` values of `from` into the store and cuts them off the vector. The fields
// are overwritten without a release, so this value must not hold a list or object yet.
void JsonValue::takeItems(std::vector<JsonValue>& from, size_t count, JsonStore& store) {
  kind_ = Kind::Array;
  size_ = static_cast<uint32_t>(count);
  payload_.items = count ? store.take<JsonValue>(count) : nullptr;
  // Store memory is raw, so the elements are constructed there rather than assigned; assigning
  // would swap with uninitialised values.
  std::uninitialized_move(from.end() - static_cast<std::ptrdiff_t>(count), from.end(), payload_.items);
  from.resize(from.size() - count);
}

void JsonValue::takeMembers(std::vector<JsonMember>& from, size_t count, JsonStore& store) {
  kind_ = Kind::Object;
  size_ = static_cast<uint32_t>(count);
  payload_.members = count ? store.take<JsonMember>(count) : nullptr;
  std::uninitialized_move(from.end() - static_cast<std::ptrdiff_t>(count), from.end(), payload_.members);
  from.resize(from.size() - count);
}

template <>
std::string JsonValue::get<std::string>() const {
  return is_string() ? std::string(text()) : std::string();
}

template <>
bool JsonValue::get<bool>() const {
  return kind_ == Kind::Bool && payload_.boolean;
}

// Each kind of number converts, and whole numbers beyond 2^53 may be rounded. Everything else
// gives 0, so a caller that must tell a real 0 from a wrong kind has to check the kind first.
template <>
double JsonValue::get<double>() const {
  switch (kind_) {
    case Kind::Integer: return static_cast<double>(payload_.integer);
    case Kind::Unsigned: return static_cast<double>(payload_.unsignedInteger);
    case Kind::Float: return payload_.floating;
    default: return 0;
  }
}

nlohmann::json JsonValue::toLibrary() const {
  switch (kind_) {
    case Kind::Null: return nullptr;
    case Kind::Bool: return payload_.boolean;
    case Kind::Integer: return payload_.integer;
    case Kind::Unsigned: return payload_.unsignedInteger;
    case Kind::Float: return payload_.floating;
    case Kind::String: return std::string(text());
    case Kind::Array: {
      nlohmann::json out = nlohmann::json::array();
      for (auto& v : *this) out.push_back(v.toLibrary());
      return out;
    }
    case Kind::Object: break;
  }
  nlohmann::json out = nlohmann::json::object();
  for (auto& m : items()) out[std::string(m.key)] = m.value.toLibrary();
  return out;
}

// Builds a complete library copy of the tree first, so the cost grows with the whole value, not
// only with the length of the text.
std::string JsonValue::dump() const { return toLibrary().dump(); }

// Recurses once per level of nesting, so the caller has to bound the depth first. Strings and keys
// are copied into the store, so the result does not depend on `j` afterwards.
JsonValue JsonValue::fromLibrary(const nlohmann::json& j, JsonStore& store) {
  JsonValue v;
  switch (j.type()) {
    case nlohmann::json::value_t::boolean:
      v.kind_ = Kind::Bool;
      v.payload_.boolean = j.get<bool>();
      break;
    case nlohmann::json::value_t::number_integer:
      v.kind_ = Kind::Integer;
      v.payload_.integer = j.get<int64_t>();
      break;
    case nlohmann::json::value_t::number_unsigned:
      v.kind_ = Kind::Unsigned;
      v.payload_.unsignedInteger = j.get<uint64_t>();
      break;
    case nlohmann::json::value_t::number_float:
      v.kind_ = Kind::Float;
      v.payload_.floating = j.get<double>();
      break;
    case nlohmann::json::value_t::string:
      v = string(store.keep(j.get<std::string>()));
      break;
    case nlohmann::json::value_t::array: {
      std::vector<JsonValue> items;
      for (auto& item : j) items.push_back(fromLibrary(item, store));
      v.takeItems(items, items.size(), store);
      break;
    }
    case nlohmann::json::value_t::object: {
      std::vector<JsonMember> members;
      // The library's default object iterates in key order, so the members arrive sorted as find()
      // needs them.
      for (auto& [key, item] : j.items()) members.push_back({store.keep(key), fromLibrary(item, store)});
      v.takeMembers(members, members.size(), store);
      break;
    }
    default: break;  // null, and nothing a text parses to
  }
  return v;
}

/// One pass over the text, recursing no deeper than the limit.
class JsonReader {
 public:
  JsonReader(std::string_view text, int maxDepth, JsonStore& store) : text_(text), maxDepth_(maxDepth), store_(store) {}

  bool document(JsonValue& out) {
    // Fails without a reason, so readContentJson leaves the verdict to the library, which skips
    // such a mark.
    if (!text_.empty() && static_cast<unsigned char>(text_[0]) == 0xEF) return false;  // a byte-order mark
    if (!value(out, 0)) return false;
    space();
    return at_ == text_.size() || fail("more text after the end of the document");
  }

  /// Why the text is not JSON and where, or an empty reason where the library must say (a rare text).
  const JsonError& error() const { return error_; }

 private:
  /// Records the innermost failure, where the reading stands: the first one met is the one to tell.
  bool fail(const char* why) {
    // at_ can stand one past the end, after a backslash that is the last character, hence the
    // clamp. Outer levels fail too as the recursion unwinds, but the first reason is kept.
    if (error_.reason.empty()) error_ = {std::min(at_, text_.size()), why};
    return false;
  }

  using Kind = JsonValue::Kind;

  // `depth` counts the brackets already open around this value. `out` must be a fresh value, since
  // the readers below set its fields directly.
  bool value(JsonValue& out, int depth) {
    space();
    if (at_ >= text_.size()) return fail("the text ends where a value should be");
    char c = text_[at_];
    switch (c) {
      case '{': return object(out, depth + 1);
      case '[': return array(out, depth + 1);
      case '"': {
        std::string_view text;
        if (!string(text)) return false;
        out = JsonValue::string(text);
        return true;
      }
      case 't': return literal("true", out, Kind::Bool, true);
      case 'f': return literal("false", out, Kind::Bool, false);
      case 'n': return literal("null", out, Kind::Null, false);
      default:
        if (c != '-' && (c < '0' || c > '9')) return fail("expected a value: a number, a string in double quotes, true, false, null, [ or {");
        return number(out);
    }
  }

  /// The entries of a list or an object, from its opening bracket to `close`, each read by `entry`.
  template <class Entry>
  bool entries(int depth, char close, Entry&& entry) {
    // The outermost bracket has depth 1: with a limit of 1, [1] is read and [[1]] is refused. No
    // reason is recorded; readContentJson then measures the depth itself to report TooDeep.
    if (depth > maxDepth_) return false;
    ++at_;
    space();
    // Only an empty list or object may close here. After a comma another entry is required, so
    // [1,] fails in `entry` at the bracket.
    if (peek() == close) return ++at_, true;
    for (;;) {
      if (!entry()) return false;
      space();
      char c = peek();
      // peek() gives '\0' both at the end and for a zero byte in the text, so the end is told by
      // position.
      if (at_ >= text_.size())
        return fail(close == '}' ? "the text ends before '}' closes an object" : "the text ends before ']' closes a list");
      if (c != close && c != ',')
        return fail(close == '}' ? "expected ',' or '}' after a member" : "expected ',' or ']' after an item");
      ++at_;
      if (c == close) return true;
    }
  }

  bool array(JsonValue& out, int depth) {
    // Items gather on a stack shared by every list being read, so each list allocates once.
    size_t mark = items_.size();
    bool read = entries(depth, ']', [&] {
      // Read into a local, not into a slot of items_: a nested list pushes onto the same vector
      // and may reallocate it.
      JsonValue item;
      if (!value(item, depth)) return false;
      items_.push_back(std::move(item));
      return true;
    });
    // In [1,[2,3]] the inner list starts at mark 1 and takes two items, leaving the 1 for the
    // outer list. After a failure the leftovers stay, which does no harm as the whole reading
    // ends.
    if (read) out.takeItems(items_, items_.size() - mark, store_);
    return read;
  }

  bool object(JsonValue& out, int depth) {
    size_t mark = members_.size();
    bool read = entries(depth, '}', [&] {
      space();
      JsonMember m;
      if (peek() != '"') return fail("expected a member's name in double quotes");
      if (!string(m.key)) return false;
      space();
      if (peek() != ':') return fail("expected ':' after a member's name");
      ++at_;
      if (!value(m.value, depth)) return false;
      members_.push_back(std::move(m));
      return true;
    });
    if (!read) return false;
    // Sorted as a map keeps them; of a key given twice the last value stands, as there.
    auto first = members_.begin() + static_cast<std::ptrdiff_t>(mark);
    // An insertion sort: equal keys keep their order in the text, which the next step needs, and
    // keys already sorted cost one comparison each.
    for (auto i = first; i != members_.end(); ++i)
      for (auto j = i; j > first && j->key < (j - 1)->key; --j) std::swap(*j, *(j - 1));
    // Run backwards, unique keeps the last of equal keys and packs the survivors at the end. For
    // b:1, a:2, b:3 the sorted a:2, b:1, b:3 leaves a:2, b:3 in the last two places, and the erase
    // drops the slot before them.
    auto last = std::unique(members_.rbegin(), members_.rend() - static_cast<std::ptrdiff_t>(mark),
                            [](const JsonMember& a, const JsonMember& b) { return a.key == b.key; });
    members_.erase(first, last.base());
    out.takeMembers(members_, members_.size() - mark, store_);
    return true;
  }

  bool literal(std::string_view word, JsonValue& out, Kind kind, bool truth) {
    // Only the word itself is compared; in "truex" the x is left for the caller, which refuses it
    // as unexpected text.
    if (text_.substr(at_, word.size()) != word) return fail("expected a value: a number, a string in double quotes, true, false, null, [ or {");
    at_ += word.size();
    out.kind_ = kind;
    out.payload_.boolean = truth;
    return true;
  }

  // Checks the JSON grammar by hand before converting, then picks the kind: -5 becomes Integer, 5
  // Unsigned, and 5.0 or 5e0 Float.
  bool number(JsonValue& out) {
    size_t start = at_;
    bool negative = peek() == '-';
    if (negative) ++at_;
    // A leading zero stands alone: of 012 only the 0 is taken, and the caller then fails at the 1.
    if (peek() == '0') {
      ++at_;
    } else if (!digits()) {
      return fail("a number needs a digit here");
    }
    bool whole = true;
    if (peek() == '.') {
      ++at_;
      if (!digits()) return fail("a number needs a digit after its point");
      whole = false;
    }
    if (peek() == 'e' || peek() == 'E') {
      ++at_;
      if (peek() == '+' || peek() == '-') ++at_;
      if (!digits()) return fail("a number needs a digit in its exponent");
      whole = false;
    }
    std::string_view token = text_.substr(start, at_ - start);
    // Whole numbers too large for their integer type are read as doubles, as the library does.
    if (whole && negative && readNumber(token, out.payload_.integer)) {
      out.kind_ = Kind::Integer;
      return true;
    }
    if (whole && !negative && readNumber(token, out.payload_.unsignedInteger)) {
      out.kind_ = Kind::Unsigned;
      return true;
    }
    // A token that readNumber refuses even as a double fails without a reason, so readContentJson
    // asks the library about it.
    out.kind_ = Kind::Float;
    return readNumber(token, out.payload_.floating);
  }

  bool digits() {
    size_t start = at_;
    while (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9') ++at_;
    return at_ > start;
  }

  /// From an opening quote to past the closing one; escapes decoded into the store.
  bool string(std::string_view& out) {
    size_t start = ++at_;
    std::string* decoded = nullptr;
    for (;;) {
      if (at_ >= text_.size()) return fail("a string is not closed: the text ends before its closing '\"'");
      unsigned char c = static_cast<unsigned char>(text_[at_]);
      if (c == '"') break;
      if (c < 0x20) return fail(c == '\n' ? "a string is not closed on its line" : "a control character inside a string");
      if (c == '\\') {
        // At the first escape, what was read so far is copied to the store, and from then on each
        // piece is appended there. A string without escapes costs no copy.
        if (!decoded) decoded = &store_.keep(std::string(text_.substr(start, at_ - start)));
        if (!escape(*decoded)) return fail("a bad escape in a string");
        continue;
      }
      size_t from = at_;
      if (c < 0x80) ++at_;
      else if (!utf8()) return fail("a string is not valid UTF-8 here");
      if (decoded) decoded->append(text_.substr(from, at_ - from));
    }
    out = decoded ? std::string_view(*decoded) : text_.substr(start, at_ - start);
    // JsonValue keeps lengths in 32 bits; a longer string would be cut by the cast in
    // JsonValue::string.
    if (out.size() > UINT32_MAX) return false;
    ++at_;
    return true;
  }

  /// One well-formed UTF-8 sequence of two to four bytes.
  bool utf8() {
    unsigned char c = static_cast<unsigned char>(text_[at_]);
    int more;
    unsigned char low = 0x80, high = 0xBF;
    // The first byte gives the number of bytes to follow and may narrow the range of the second.
    // This refuses overlong forms (E0 80 80, as 80 is below A0), surrogates (ED A0 80) and codes
    // above U+10FFFF (F4 90 80 80).
    if (c >= 0xC2 && c <= 0xDF) more = 1;
    else if (c == 0xE0) more = 2, low = 0xA0;
    else if (c == 0xED) more = 2, high = 0x9F;
    else if (c >= 0xE1 && c <= 0xEF) more = 2;
    else if (c == 0xF0) more = 3, low = 0x90;
    else if (c == 0xF4) more = 3, high = 0x8F;
    else if (c >= 0xF1 && c <= 0xF3) more = 3;
    else return false;
    ++at_;
    // The narrowed range holds for the second byte only; the loop step puts back 80 to BF for the
    // others.
    for (int i = 0; i < more; ++i, ++at_, low = 0x80, high = 0xBF) {
      if (at_ >= text_.size()) return false;
      unsigned char d = static_cast<unsigned char>(text_[at_]);
      if (d < low || d > high) return false;
    }
    return true;
  }

  // Starts on the backslash and, on success, leaves at_ after the whole escape, including both
  // halves of a surrogate pair.
  bool escape(std::string& out) {
    ++at_;
    char c = peek();
    ++at_;
    switch (c) {
      case '"': out += '"'; return true;
      case '\\': out += '\\'; return true;
      case '/': out += '/'; return true;
      case 'b': out += '\b'; return true;
      case 'f': out += '\f'; return true;
      case 'n': out += '\n'; return true;
      case 'r': out += '\r'; return true;
      case 't': out += '\t'; return true;
      case 'u': break;
      default: return false;
    }
    uint32_t code = 0;
    if (!hex(code)) return false;
    // A low surrogate cannot come first, and a high one must be followed directly by an escaped
    // low one; a lone half has no valid UTF-8 form.
    if (code >= 0xDC00 && code <= 0xDFFF) return false;
    if (code >= 0xD800 && code <= 0xDBFF) {
      uint32_t second = 0;
      if (text_.substr(at_, 2) != "\\u") return false;
      at_ += 2;
      if (!hex(second) || second < 0xDC00 || second > 0xDFFF) return false;
      // Each half carries ten bits: D83D and DE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600, written
      // below as F0 9F 98 80.
      code = 0x10000 + ((code - 0xD800) << 10) + (second - 0xDC00);
    }
    if (code < 0x80) {
      out += static_cast<char>(code);
    } else if (code < 0x800) {
      out += static_cast<char>(0xC0 | (code >> 6));
      out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
      out += static_cast<char>(0xE0 | (code >> 12));
      out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (code >> 18));
      out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (code & 0x3F));
    }
    return true;
  }

  // Takes exactly four digits of either case and adds them onto `out`, which the caller must have
  // set to 0.
  bool hex(uint32_t& out) {
    if (at_ + 4 > text_.size()) return false;
    for (int i = 0; i < 4; ++i) {
      char c = text_[at_++];
      int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
      if (d < 0) return false;
      out = out * 16 + static_cast<uint32_t>(d);
    }
    return true;
  }

  char peek() const { return at_ < text_.size() ? text_[at_] : '\0'; }
  void space() {
    while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\n' || text_[at_] == '\r' || text_[at_] == '\t')) ++at_;
  }

  std::string_view text_;
  int maxDepth_;
  JsonStore& store_;
  size_t at_ = 0;
  JsonError error_;
  std::vector<JsonValue> items_;
  std::vector<JsonMember> members_;
};

namespace {

// `out` is assigned only on success; after a failure it keeps its old value, though the store may
// have grown.
bool readJson(std::string_view text, int maxDepth, JsonStore& store, JsonValue& out, JsonError& error) {
  JsonReader reader(text, maxDepth, store);
  JsonValue v;
  if (!reader.document(v)) {
    error = reader.error();
    return false;
  }
  out = std::move(v);
  return true;
}

/// The library's own words for a failure, without its numbering and place, which ours replace.
std::string libraryReason(const nlohmann::json::parse_error& e) {
  std::string what = e.what();
  size_t colon = what.find(": ");
  return colon == std::string::npos ? what : what.substr(colon + 2);
}

}  // namespace

bool readJson(std::string_view text, int maxDepth, JsonStore& store, JsonValue& out) {
  JsonError ignored;
  return readJson(text, maxDepth, store, out, ignored);
}

JsonRead readContentJson(const std::string& text, JsonStore& store, JsonValue& out, JsonError& error) {
  // On success `out` may hold views into `text`, so the caller must keep that string alive and
  // unchanged as long as the values.
  if (readJson(text, kMaxJsonDepth, store, out, error)) return JsonRead::Ok;
  // A text the quick reader does not take: the checks as they always ran, and the library's reading.
  if (jsonDepth(text) > kMaxJsonDepth) return JsonRead::TooDeep;
  try {
    // Reached only after the depth check, which bounds the recursion in fromLibrary.
    out = JsonValue::fromLibrary(nlohmann::json::parse(text), store);
    return JsonRead::Ok;
  } catch (const nlohmann::json::parse_error& e) {
    // The quick reader knows where and why for every text but the rare ones it leaves to the library.
    if (error.reason.empty()) error = {e.byte > 0 ? e.byte - 1 : 0, libraryReason(e)};
    return JsonRead::Invalid;
  } catch (const nlohmann::json::out_of_range&) {
    // Well-formed text whose number no double can hold, such as 1e999, is told apart from text
    // that is not JSON.
    return JsonRead::NumberTooLarge;
  }
}

}  // namespace host
