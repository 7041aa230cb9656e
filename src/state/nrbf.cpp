/*
 * Turns a DatosAGuardar into an MS-NRBF byte stream and back, with one compile-time table,
 * kMembers, giving names, order and wire types to both directions. Writing copies a cached prefix
 * that describes the class, then appends the bare values in table order and an end marker. Reading
 * moves a single cursor over the input: the header comes first, then the records, whose root
 * values are collected by name while objects, class layouts, libraries and references are noted by
 * id. References are checked once the end marker is reached, and the collected values are
 * converted after that, because the conversion relies on the referenced ids existing. A problem in
 * the stream is thrown as Malformed from wherever it is found, and decode turns it into false and
 * a message.
 */
#include "state/nrbf.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "host/compat.h"

namespace state {

namespace {

using DG = DatosAGuardar;

// The overloads let the field's C++ type choose the wire type: &DG::x for an int field picks
// Int32, for a bool field Boolean, and so on. The nullptr arguments skip the pointers declared
// earlier in MemberInfo, so reordering its fields means changing these too.
constexpr MemberInfo member(std::string_view name, int DG::*p) { return {name, MemberType::Int32, p}; }
constexpr MemberInfo member(std::string_view name, bool DG::*p) { return {name, MemberType::Boolean, nullptr, p}; }
constexpr MemberInfo member(std::string_view name, float DG::*p) {
  return {name, MemberType::Single, nullptr, nullptr, p};
}
constexpr MemberInfo member(std::string_view name, std::optional<std::string> DG::*p) {
  return {name, MemberType::String, nullptr, nullptr, nullptr, p};
}

// Built at compile time from the field list. The list's positions count from 1, so position 1
// lands in a[0]. A position outside 1 to kMiembros makes at() throw, which in a constant
// expression is a compile error. The order here is the order of the file, so changing a position
// changes what encode writes.
constexpr std::array<MemberInfo, kMiembros> kMembers = [] {
  std::array<MemberInfo, kMiembros> a{};
#define LLAVERO_MIEMBRO_NRBF(tipo, campo, defecto, miembro, posicion, acerca) a.at(posicion - 1) = member(#miembro, &DG::miembro);
  LLAVERO_CAMPOS_GUARDADOS(LLAVERO_MIEMBRO_NRBF)
#undef LLAVERO_MIEMBRO_NRBF
  return a;
}();
// Every position from 1 to the last is taken once: a gap would leave a member without a name.
static_assert(std::none_of(kMembers.begin(), kMembers.end(), [](const MemberInfo& m) { return m.name.empty(); }));

// MS-NRBF enumerations ([MS-NRBF] 2.1.2).
namespace rec {
// Unscoped with a uint8_t base, so the codes compare directly with bytes read from the stream.
enum : uint8_t {
  SerializedStreamHeader = 0,
  ClassWithId = 1,
  SystemClassWithMembers = 2,
  ClassWithMembers = 3,
  SystemClassWithMembersAndTypes = 4,
  ClassWithMembersAndTypes = 5,
  BinaryObjectString = 6,
  BinaryArray = 7,
  MemberPrimitiveTyped = 8,
  MemberReference = 9,
  ObjectNull = 10,
  MessageEnd = 11,
  BinaryLibrary = 12,
  ObjectNullMultiple256 = 13,
  ObjectNullMultiple = 14,
  ArraySinglePrimitive = 15,
  ArraySingleObject = 16,
  ArraySingleString = 17,
  MethodCall = 21,
  MethodReturn = 22,
};
}  // namespace rec

namespace bt {
// The reader rejects a type byte above PrimitiveArray as unknown, so that entry has to stay the
// highest.
enum : uint8_t { Primitive = 0, String = 1, Object = 2, SystemClass = 3, Class = 4, ObjectArray = 5, StringArray = 6,
                 PrimitiveArray = 7 };
}

namespace pt {
// Code 4 is not used. Null and String are listed but validPrimitive refuses them, so no value is
// read with either code.
enum : uint8_t { Boolean = 1, Byte = 2, Char = 3, Decimal = 5, Double = 6, Int16 = 7, Int32 = 8, Int64 = 9,
                 SByte = 10, Single = 11, TimeSpan = 12, DateTime = 13, UInt16 = 14, UInt32 = 15, UInt64 = 16,
                 Null = 17, String = 18 };
}

// Ids the writer gives out. The root id is written twice, in the header and in the class record,
// and the reader requires the two to match.
constexpr int32_t kRootId = 1;
constexpr int32_t kLibraryId = 2;
constexpr int32_t kStringId = 3;

// Gives 0 for String, which is not a valid primitive code: strings travel as records of their own,
// so callers test for String before using the result.
uint8_t primitiveOf(MemberType t) {
  switch (t) {
    case MemberType::Int32: return pt::Int32;
    case MemberType::Boolean: return pt::Boolean;
    case MemberType::Single: return pt::Single;
    case MemberType::String: break;
  }
  return 0;
}

// ---------------------------------------------------------------------------------------------------
// Writer

void putU32(std::string& o, uint32_t v) {
  // Lowest byte first, done with shifts so the host's byte order does not matter: 258 (0x102) is
  // written as 02 01 00 00.
  const char b[4] = {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF),
                     static_cast<char>((v >> 16) & 0xFF), static_cast<char>((v >> 24) & 0xFF)};
  o.append(b, 4);
}
void putI32(std::string& o, int32_t v) { putU32(o, static_cast<uint32_t>(v)); }

// Writes the length in groups of 7 bits, lowest first, with the high bit set on every byte but the
// last. A length of 200 gives 0x48 | 0x80 = C8, then 200 >> 7 = 01. An empty string is the single
// byte 00.
void putString(std::string& o, std::string_view s) {
  uint64_t n = s.size();
  while (n >= 0x80) {
    o.push_back(static_cast<char>((n & 0x7F) | 0x80));
    n >>= 7;
  }
  o.push_back(static_cast<char>(n));
  o.append(s);
}

// Header, library and class record: the same bytes in every file.
std::string buildPrefix() {
  std::string o;
  o.push_back(static_cast<char>(rec::SerializedStreamHeader));
  putI32(o, kRootId);
  putI32(o, -1);  // HeaderId
  putI32(o, 1);   // MajorVersion
  putI32(o, 0);   // MinorVersion

  // The library has to come before the class record, which names it by id: the reader refuses a
  // library id it has not met yet.
  o.push_back(static_cast<char>(rec::BinaryLibrary));
  putI32(o, kLibraryId);
  putString(o, kLibraryName);

  o.push_back(static_cast<char>(rec::ClassWithMembersAndTypes));
  putI32(o, kRootId);
  putString(o, "DatosAGuardar");
  putI32(o, static_cast<int32_t>(kMembers.size()));
  // Three separate passes, because the format groups the names, then the type bytes, then the
  // extra type information, instead of keeping each member's data together.
  for (const auto& m : kMembers) putString(o, m.name);
  for (const auto& m : kMembers) o.push_back(static_cast<char>(m.type == MemberType::String ? bt::String : bt::Primitive));
  // Strings have no extra information and must be left out here; a byte written for one would
  // shift the types of the members after it.
  for (const auto& m : kMembers)
    if (m.type != MemberType::String) o.push_back(static_cast<char>(primitiveOf(m.type)));
  putI32(o, kLibraryId);
  return o;
}

// Built on the first call and shared afterwards. It depends on nothing but constants, so it never
// needs rebuilding.
const std::string& prefix() {
  static const std::string p = buildPrefix();
  return p;
}

// ---------------------------------------------------------------------------------------------------
// Reader

struct Malformed {
  // Offset in the input that the message will name, normally the start of the offending item and
  // not the place where reading stopped.
  size_t at;
  std::string why;
};

// Returns nullptr for a code without a name; describeRecord depends on that to word its message
// for unknown types.
const char* recordName(uint8_t t) {
  switch (t) {
    case rec::SerializedStreamHeader: return "SerializationHeader";
    case rec::ClassWithId: return "ClassWithId";
    case rec::SystemClassWithMembers: return "SystemClassWithMembers";
    case rec::ClassWithMembers: return "ClassWithMembers";
    case rec::SystemClassWithMembersAndTypes: return "SystemClassWithMembersAndTypes";
    case rec::ClassWithMembersAndTypes: return "ClassWithMembersAndTypes";
    case rec::BinaryObjectString: return "BinaryObjectString";
    case rec::BinaryArray: return "BinaryArray";
    case rec::MemberPrimitiveTyped: return "MemberPrimitiveTyped";
    case rec::MemberReference: return "MemberReference";
    case rec::ObjectNull: return "ObjectNull";
    case rec::MessageEnd: return "MessageEnd";
    case rec::BinaryLibrary: return "BinaryLibrary";
    case rec::ObjectNullMultiple256: return "ObjectNullMultiple256";
    case rec::ObjectNullMultiple: return "ObjectNullMultiple";
    case rec::ArraySinglePrimitive: return "ArraySinglePrimitive";
    case rec::ArraySingleObject: return "ArraySingleObject";
    case rec::ArraySingleString: return "ArraySingleString";
    case rec::MethodCall: return "MethodCall";
    case rec::MethodReturn: return "MethodReturn";
    default: return nullptr;
  }
}

/// A name from the file, fit for a one-line message: quoted, bytes outside printable ASCII as \xNN,
/// cut after 60 bytes.
std::string quoted(std::string_view name) {
  static const char* digits = "0123456789abcdef";
  std::string o = "'";
  for (size_t i = 0; i < name.size(); ++i) {
    // The limit counts input bytes, so a name full of escapes can still print four characters for
    // each of its 60 bytes.
    if (i == 60) {
      o += "...";
      break;
    }
    // Made unsigned first: with a signed char, a byte of 0x80 or more would give a negative index
    // into digits. The backslash and the quote are escaped as well, so the end of the name stays
    // unambiguous in the message.
    auto c = static_cast<unsigned char>(name[i]);
    if (c >= 0x20 && c < 0x7F && c != '\\' && c != '\'') {
      o += static_cast<char>(c);
    } else {
      o += "\\x";
      o += digits[c >> 4];
      o += digits[c & 15];
    }
  }
  return o + "'";
}

// For example, 6 gives "BinaryObjectString (6)" and 19 gives "unknown record type 19".
std::string describeRecord(uint8_t t) {
  const char* n = recordName(t);
  return n ? std::string(n) + " (" + std::to_string(t) + ")" : "unknown record type " + std::to_string(t);
}

// Also serves as the description passed to take, so it shows up in messages about a value cut off
// by the end of the file.
const char* primitiveName(uint8_t p) {
  switch (p) {
    case pt::Boolean: return "Boolean";
    case pt::Byte: return "Byte";
    case pt::Char: return "Char";
    case pt::Decimal: return "Decimal";
    case pt::Double: return "Double";
    case pt::Int16: return "Int16";
    case pt::Int32: return "Int32";
    case pt::Int64: return "Int64";
    case pt::SByte: return "SByte";
    case pt::Single: return "Single";
    case pt::TimeSpan: return "TimeSpan";
    case pt::DateTime: return "DateTime";
    case pt::UInt16: return "UInt16";
    case pt::UInt32: return "UInt32";
    case pt::UInt64: return "UInt64";
    default: return "?";
  }
}

// Accepts 1 to 16 except 4. primitiveType applies it to type bytes from the stream, so the later
// switches on a primitive code see known codes.
bool validPrimitive(uint8_t p) { return p >= pt::Boolean && p <= pt::UInt64 && p != 4; }

/// A member value as the reader saw it. Views point into the input.
struct Value {
  // Says which of the other fields count. Object stands for a nested class or array whose content
  // was read past and not kept.
  enum Kind { Primitive, String, Null, Reference, Object } kind = Null;
  uint8_t primitive = 0;
  std::string_view raw;  ///< Primitive: the value bytes; String: the UTF-8 text
  int32_t id = 0;        ///< Reference: the referenced id
};

// The name is a view into the input. The primitive code matters only when binaryType is Primitive,
// or for an array's element type.
struct MemberSpec {
  std::string_view name;
  uint8_t binaryType = bt::Object;  ///< untyped class records: every value is a record
  uint8_t primitive = 0;
};

// The shape of a class, kept after its first record so that a later ClassWithId can reuse it. When
// typed is false the stream gave no member types, and each value then has to be read as a full
// record.
struct Layout {
  std::vector<MemberSpec> members;
  bool typed = false;
};

// The root's values in stream order, paired with the names the stream gives. Unknown and repeated
// names are still in here; Decoder::run sorts them out.
struct RootSink {
  std::vector<std::pair<std::string_view, Value>> values;
  int32_t id = 0;
};

// Reads one stream once: the cursor and the id tables start empty and are not reset, so each
// stream needs a new object. It does not own the bytes, and its tables hold views into them, so
// the input must outlive it.
class Decoder {
 public:
  explicit Decoder(std::string_view bytes)
      : data_(reinterpret_cast<const uint8_t*>(bytes.data())), size_(bytes.size()) {}

  void run(DatosAGuardar& out);

 private:
  void header();
  /// Every record up to MessageEnd: the root's values, with the stream's own checks done.
  RootSink records();
  /// A record after the root at the top level: an object the root refers to.
  void laterRecord(uint8_t t, size_t at);
  /// Nothing after MessageEnd, and every reference names an object the stream defines.
  void checkEnd() const;
  /// Sets a member of `d` from its value, which must be of the member's type.
  void member(DatosAGuardar& d, const MemberInfo& m, const Value& v) const;
  // Limits the recursion between valueRecordOfType, classRecord and arrayRecord, so nesting in the
  // file cannot exhaust the stack. The root is at depth 0, and a value at depth 32 is still
  // accepted.
  static constexpr int kMaxDepth = 32;

  // Cannot wrap below zero, because pos_ advances only after the step has been checked against
  // this value.
  size_t left() const { return size_ - pos_; }

  [[noreturn]] void failAt(size_t at, std::string why) const { throw Malformed{at, std::move(why)}; }
  [[noreturn]] void fail(std::string why) const { failAt(pos_, std::move(why)); }

  // Compares with the bytes left instead of adding n to pos_, since that sum could overflow for a
  // huge n.
  void need(size_t n, const char* what) const {
    if (n > left())
      fail("the file ends inside " + std::string(what) + " (" + std::to_string(n) + " bytes needed, " +
           std::to_string(left()) + " left)");
  }
  uint8_t u8(const char* what) {
    need(1, what);
    return data_[pos_++];
  }
  int32_t i32(const char* what) {
    need(4, what);
    // Each byte is widened to uint32_t before the shift; as a plain int, a top byte of 0x80 or
    // more would be shifted into the sign bit.
    uint32_t v = uint32_t(data_[pos_]) | uint32_t(data_[pos_ + 1]) << 8 | uint32_t(data_[pos_ + 2]) << 16 |
                 uint32_t(data_[pos_ + 3]) << 24;
    pos_ += 4;
    return static_cast<int32_t>(v);
  }
  std::string_view take(size_t n, const char* what) {
    need(n, what);
    std::string_view v(reinterpret_cast<const char*>(data_ + pos_), n);
    pos_ += n;
    return v;
  }
  /// A count that must be at least 0 and, each item taking at least `minBytes`, fit in the bytes left.
  int32_t count(const char* what, size_t minBytes) {
    // Remembers the start of the count so that errors point at it and not behind it.
    size_t at = pos_;
    int32_t n = i32(what);
    if (n < 0) failAt(at, std::string(what) + " is negative (" + std::to_string(n) + ")");
    // The product is formed in 64 bits, so it cannot overflow. With minBytes 1, a count of 1000
    // with 40 bytes left fails here, before the caller sizes anything by it. Array lengths pass 0,
    // which turns this test off: a short null run can stand for many elements, and primitive
    // arrays are checked in skipPrimitives.
    if (static_cast<uint64_t>(n) * minBytes > left())
      failAt(at, std::string(what) + " " + std::to_string(n) + " is more than the " + std::to_string(left()) +
                     " bytes left can hold");
    return n;
  }
  // Reverses putString: C8 01 gives 0x48 | (1 << 7) = 200. The result is a view into the input,
  // not a copy.
  std::string_view lengthPrefixed(const char* what) {
    size_t at = pos_;
    uint64_t n = 0;
    for (int i = 0;; ++i) {
      // Five groups of 7 bits already cover 35 bits, more than a 32-bit length needs. That is also
      // why n is 64 bits wide and is compared with the int32_t maximum below.
      if (i == 5) failAt(at, "the length prefix of " + std::string(what) + " is longer than 5 bytes");
      uint8_t b = u8(what);
      n |= uint64_t(b & 0x7F) << (7 * i);
      if (!(b & 0x80)) break;
    }
    if (n > uint64_t(std::numeric_limits<int32_t>::max()))
      failAt(at, "the length prefix of " + std::string(what) + " is out of range");
    if (n > left())
      failAt(at, "the length prefix of " + std::string(what) + " says " + std::to_string(n) + " bytes but only " +
                     std::to_string(left()) + " are left");
    return take(static_cast<size_t>(n), what);
  }

  // Takes the bytes of one bare value without interpreting them; member later decodes the few
  // types a save uses. Knowing the exact size of the others is still necessary, or the cursor
  // would be lost after an added member.
  std::string_view primitive(uint8_t p) {
    switch (p) {
      case pt::Boolean:
      case pt::Byte:
      case pt::SByte: return take(1, primitiveName(p));
      case pt::Int16:
      case pt::UInt16: return take(2, primitiveName(p));
      case pt::Int32:
      case pt::UInt32:
      case pt::Single: return take(4, primitiveName(p));
      case pt::Int64:
      case pt::UInt64:
      case pt::Double:
      case pt::TimeSpan:
      case pt::DateTime: return take(8, primitiveName(p));
      case pt::Decimal: return lengthPrefixed("a Decimal");
      case pt::Char: {
        need(1, "a Char");
        uint8_t lead = data_[pos_];
        // The lead byte tells the length of the character: C3 & E0 is C0, so 2 bytes, while a
        // continuation byte such as A9 matches no pattern and gives 0.
        size_t n = lead < 0x80 ? 1 : (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : (lead & 0xF8) == 0xF0 ? 4 : 0;
        if (n == 0) fail("a Char does not start with a UTF-8 lead byte");
        return take(n, "a Char");
      }
      default: fail("unsupported primitive type " + std::to_string(p));
    }
  }
  uint8_t primitiveType(const char* what) {
    size_t at = pos_;
    uint8_t p = u8(what);
    if (!validPrimitive(p)) failAt(at, std::string(what) + " " + std::to_string(p) + " is not a primitive type");
    return p;
  }
  // Moves past the content of a primitive array. Types of fixed size are skipped in one jump after
  // a size check in 64 bits: 10 Int32 values need 40 bytes.
  void skipPrimitives(uint8_t p, int32_t n) {
    size_t fixed = 0;
    switch (p) {
      case pt::Boolean: case pt::Byte: case pt::SByte: fixed = 1; break;
      case pt::Int16: case pt::UInt16: fixed = 2; break;
      case pt::Int32: case pt::UInt32: case pt::Single: fixed = 4; break;
      case pt::Int64: case pt::UInt64: case pt::Double: case pt::TimeSpan: case pt::DateTime: fixed = 8; break;
      default: break;
    }
    if (fixed) {
      if (static_cast<uint64_t>(n) * fixed > left())
        fail("an array of " + std::to_string(n) + " " + primitiveName(p) + " values is larger than the " +
             std::to_string(left()) + " bytes left");
      pos_ += static_cast<size_t>(n) * fixed;
      return;
    }
    // Char and Decimal vary in size and have to be walked one by one. Each takes at least one
    // byte, so a larger n is refused before the loop starts.
    if (static_cast<uint64_t>(n) > left()) fail("an array of " + std::to_string(n) + " values is larger than the bytes left");
    for (int32_t i = 0; i < n; ++i) primitive(p);
  }

  // Strings, arrays and class objects share one set of ids, so a repeat between different kinds is
  // caught too. The text is stored for strings only; an id with no text tells member that the
  // target is not a string.
  void defineObject(int32_t id, size_t at, std::optional<std::string_view> text = std::nullopt) {
    if (!objects_.emplace(id, text).second) failAt(at, "object id " + std::to_string(id) + " is used twice");
  }
  // Library ids have their own table, so a library and an object may carry the same number. The
  // name is read just to get past it.
  void library() {
    size_t at = pos_;
    int32_t id = i32("the library id");
    lengthPrefixed("the library name");  // any identity string is accepted
    if (!libraries_.emplace(id, true).second) failAt(at, "library id " + std::to_string(id) + " is defined twice");
  }
  // Checked on the spot, unlike object references, which may point forward and wait for checkEnd.
  void requireLibrary(int32_t id, size_t at) {
    if (!libraries_.count(id)) failAt(at, "library id " + std::to_string(id) + " is not defined before its use");
  }

  void enter(int depth) const {
    if (depth > kMaxDepth) fail("objects are nested more than " + std::to_string(kMaxDepth) + " deep");
  }

  /// Reads a record that stands for a value (a member or an array element), record type not yet read.
  Value valueRecord(int depth) {
    size_t at = pos_;
    uint8_t t = u8("a record type");
    while (t == rec::BinaryLibrary) {  // libraries are written just before the first record that uses them
      library();
      // Moved along with each library, so that an error names the start of the value's own record.
      at = pos_;
      t = u8("a record type");
    }
    return valueRecordOfType(t, at, depth);
  }

  // Takes the type byte already read and its offset, because elementRecords and laterRecord must
  // look at the type before they come here. Null runs are refused: they stand for several values,
  // and this returns one.
  Value valueRecordOfType(uint8_t t, size_t at, int depth) {
    enter(depth);
    Value v;
    switch (t) {
      case rec::BinaryObjectString: {
        int32_t id = i32("a string's object id");
        v.kind = Value::String;
        v.raw = lengthPrefixed("a string");
        // The text is kept with the id so that a member holding a reference to this string can be
        // resolved.
        defineObject(id, at, v.raw);
        return v;
      }
      case rec::MemberPrimitiveTyped:
        v.kind = Value::Primitive;
        v.primitive = primitiveType("the type of a MemberPrimitiveTyped");
        v.raw = primitive(v.primitive);
        return v;
      case rec::MemberReference:
        v.kind = Value::Reference;
        v.id = i32("a referenced id");
        // The target may be defined later in the stream, so the reference is only noted here, with
        // its offset for the message.
        references_.emplace_back(v.id, at);
        return v;
      case rec::ObjectNull:
        v.kind = Value::Null;
        return v;
      case rec::ClassWithId:
      case rec::SystemClassWithMembers:
      case rec::ClassWithMembers:
      case rec::SystemClassWithMembersAndTypes:
      case rec::ClassWithMembersAndTypes:
        // Without a sink the nested values are checked and passed over, but not collected.
        classRecord(t, at, depth, nullptr);
        v.kind = Value::Object;
        return v;
      case rec::BinaryArray:
      case rec::ArraySinglePrimitive:
      case rec::ArraySingleObject:
      case rec::ArraySingleString:
        arrayRecord(t, at, depth);
        v.kind = Value::Object;
        return v;
      default:
        failAt(at, describeRecord(t) + " cannot stand for a value here");
    }
  }

  /// The element records of an object or string array; null runs count for several elements.
  void elementRecords(int64_t n, int depth) {
    // n is what is still owed. With 5 elements, a run of 3 nulls leaves 2, and a string then
    // leaves 1; a library record changes nothing. Each round reads at least one byte, so a huge n
    // ends at the end of the input.
    while (n > 0) {
      size_t at = pos_;
      uint8_t t = u8("an array element");
      if (t == rec::ObjectNullMultiple256 || t == rec::ObjectNullMultiple) {
        int64_t nulls = t == rec::ObjectNullMultiple256 ? u8("a null count") : i32("a null count");
        // A negative run would make n grow, and one longer than n would take nulls that belong to
        // no element.
        if (nulls <= 0 || nulls > n)
          failAt(at, "a run of " + std::to_string(nulls) + " nulls does not fit the " + std::to_string(n) +
                         " elements left");
        n -= nulls;
        continue;
      }
      if (t == rec::BinaryLibrary) {
        library();
        continue;
      }
      valueRecordOfType(t, at, depth);
      --n;
    }
  }

  // Must read exactly what each type carries, or everything after it is misread. Only the
  // primitive code is kept; class names and library ids are read to move the cursor.
  void additionalInfo(uint8_t binaryType, MemberSpec* spec) {
    switch (binaryType) {
      case bt::Primitive:
      case bt::PrimitiveArray: {
        uint8_t p = primitiveType("a member's primitive type");
        if (spec) spec->primitive = p;
        break;
      }
      case bt::SystemClass: lengthPrefixed("a member's class name"); break;
      case bt::Class:
        lengthPrefixed("a member's class name");
        i32("a member's library id");
        break;
      default: break;  // String, Object, ObjectArray, StringArray carry nothing
    }
  }

  void arrayRecord(uint8_t t, size_t at, int depth) {
    int32_t id = i32("an array's object id");
    defineObject(id, at);
    if (t == rec::ArraySinglePrimitive) {
      // The length comes before the element type here, so its size can be checked only once the
      // type is known, in skipPrimitives.
      int32_t n = count("an array length", 0);
      uint8_t p = primitiveType("an array's primitive type");
      skipPrimitives(p, n);
      return;
    }
    if (t == rec::ArraySingleObject || t == rec::ArraySingleString) {
      int32_t n = count("an array length", 0);
      elementRecords(n, depth + 1);
      return;
    }
    // BinaryArray
    size_t typeAt = pos_;
    uint8_t shape = u8("an array's shape");
    if (shape > 5) failAt(typeAt, "array shape " + std::to_string(shape) + " is unknown");
    // At least 4 bytes per dimension, since a length of that size follows for each.
    int32_t rank = count("an array's rank", 4);
    if (rank < 1 || rank > 32) failAt(typeAt, "array rank " + std::to_string(rank) + " is out of range");
    int64_t elements = 1;
    for (int32_t i = 0; i < rank; ++i) {
      int32_t len = count("an array length", 0);
      // Checked after every factor: both sides are below 2^31 before the multiplication, so the
      // product fits in 64 bits. Dimensions of 65536 by 65536 give 2^32 and are refused. A zero
      // length makes the array empty. The limit also makes the cast to int32_t below exact.
      elements *= len;
      if (elements > std::numeric_limits<int32_t>::max()) fail("an array holds more than 2^31 elements");
    }
    // Shapes 3 to 5 add a lower bound per dimension. The values do not affect how many elements
    // follow, so they are dropped.
    if (shape >= 3)
      for (int32_t i = 0; i < rank; ++i) i32("an array's lower bound");
    size_t btAt = pos_;
    uint8_t elementType = u8("an array's element type");
    if (elementType > bt::PrimitiveArray) failAt(btAt, "binary type " + std::to_string(elementType) + " is unknown");
    MemberSpec spec;
    additionalInfo(elementType, &spec);
    // Primitive elements are stored bare, one after another; elements of the other types are
    // records with their own type byte.
    if (elementType == bt::Primitive)
      skipPrimitives(spec.primitive, static_cast<int32_t>(elements));
    else
      elementRecords(elements, depth + 1);
  }

  /// Reads a class record after its type byte. For the root, checks the class and collects the values.
  void classRecord(uint8_t t, size_t at, int depth, RootSink* root) {
    int32_t id = i32("an object id");
    const Layout* layout = nullptr;
    // Carries no names or types of its own. It points to the object id of an earlier class record
    // and borrows that layout, so the class must have been met before.
    if (t == rec::ClassWithId) {
      size_t metaAt = pos_;
      int32_t meta = i32("a metadata id");
      auto it = layouts_.find(meta);
      if (it == layouts_.end()) failAt(metaAt, "ClassWithId refers to class metadata " + std::to_string(meta) + " that is not defined before it");
      layout = &it->second;
    } else {
      std::string_view name = lengthPrefixed("a class name");
      if (root) {
        if (name != "DatosAGuardar")
          failAt(at, "the root object is of class " + quoted(name) + ", not DatosAGuardar");
        if (t == rec::SystemClassWithMembers || t == rec::SystemClassWithMembersAndTypes)
          failAt(at, "the root object is a system class");
        if (id != rootId_)
          failAt(at, "the root object has id " + std::to_string(id) + " but the header names " + std::to_string(rootId_));
        root->id = id;
      }
      Layout fresh;
      fresh.typed = t == rec::SystemClassWithMembersAndTypes || t == rec::ClassWithMembersAndTypes;
      // A member name takes at least its length byte, so the count cannot exceed the bytes left
      // and the resize below stays within the size of the input.
      int32_t n = count("the member count", 1);
      fresh.members.resize(static_cast<size_t>(n));
      for (auto& m : fresh.members) m.name = lengthPrefixed("a member name");
      if (fresh.typed) {
        need(static_cast<size_t>(n), "the member types");
        // All the type bytes come first and the extra information follows in a second pass, the
        // same grouping that buildPrefix writes.
        for (auto& m : fresh.members) {
          size_t btAt = pos_;
          m.binaryType = u8("a member type");
          if (m.binaryType > bt::PrimitiveArray)
            failAt(btAt, "member " + quoted(m.name) + " has unknown binary type " + std::to_string(m.binaryType));
        }
        for (auto& m : fresh.members) additionalInfo(m.binaryType, &m);
      }
      // System classes belong to no library and have no id here; reading one for them would
      // swallow the first value.
      if (t == rec::ClassWithMembers || t == rec::ClassWithMembersAndTypes) {
        size_t libAt = pos_;
        requireLibrary(i32("the class's library id"), libAt);
      }
      // Stored before the values are read, because a nested object of the same class may already
      // refer to this layout by ClassWithId.
      auto [it, added] = layouts_.emplace(id, std::move(fresh));
      if (!added) failAt(at, "object id " + std::to_string(id) + " is used twice");
      layout = &it->second;  // unordered_map nodes stay put when nested records add layouts
    }
    // The layout table knows class records only; this second check finds an id already taken by a
    // string or an array.
    defineObject(id, at);
    for (const auto& m : layout->members) {
      Value v;
      // A typed primitive has no record byte in front of its value. Everything else, including
      // primitives in an untyped class, comes as a record that says what it is.
      if (layout->typed && m.binaryType == bt::Primitive) {
        v.kind = Value::Primitive;
        v.primitive = m.primitive;
        v.raw = primitive(m.primitive);
      } else {
        v = valueRecord(depth + 1);
      }
      if (root) root->values.emplace_back(m.name, v);
    }
  }

  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
  int32_t rootId_ = 0;
  std::unordered_map<int32_t, Layout> layouts_;
  std::unordered_map<int32_t, std::optional<std::string_view>> objects_;  ///< id -> text for strings
  std::unordered_map<int32_t, bool> libraries_;
  std::vector<std::pair<int32_t, size_t>> references_;  ///< id, offset of the reference
};

// Needs at least 4 bytes. member calls it after the type check, and Int32 and Single views are
// always 4 bytes long.
uint32_t le32(std::string_view raw) {
  return uint32_t(uint8_t(raw[0])) | uint32_t(uint8_t(raw[1])) << 8 | uint32_t(uint8_t(raw[2])) << 16 |
         uint32_t(uint8_t(raw[3])) << 24;
}

// Reads 17 bytes: the record type and four 32-bit numbers. The root id is kept for classRecord to
// compare with.
void Decoder::header() {
  if (size_ == 0) fail("the file is empty");
  uint8_t first = u8("the header");
  if (first != rec::SerializedStreamHeader)
    failAt(0, "not an MS-NRBF stream: it starts with " + describeRecord(first) + ", not SerializationHeader (0)");
  rootId_ = i32("the header");
  i32("the header");  // HeaderId: -1 in every stream of this kind; not used
  size_t versionAt = pos_;
  int32_t major = i32("the header");
  int32_t minor = i32("the header");
  if (major != 1 || minor != 0)
    failAt(versionAt, "format version " + std::to_string(major) + "." + std::to_string(minor) + " is not 1.0");
}

RootSink Decoder::records() {
  RootSink root;
  bool haveRoot = false;
  for (;;) {
    size_t at = pos_;
    // The text ends up in the end-of-file message, so a stream cut between two records is reported
    // as having no MessageEnd.
    uint8_t t = u8("a record type (the stream has no MessageEnd)");
    if (t == rec::MessageEnd) break;
    if (t == rec::BinaryLibrary) {
      library();
    } else if (haveRoot) {
      laterRecord(t, at);
    } else {
      // ClassWithMembers is accepted too: it lacks the member types, and its values then come as
      // records that state their own.
      if (t != rec::ClassWithMembersAndTypes && t != rec::ClassWithMembers)
        failAt(at, "the first object is a " + describeRecord(t) + " record, not the DatosAGuardar class record");
      classRecord(t, at, 0, &root);
      haveRoot = true;
    }
  }
  // pos_ is already past the MessageEnd byte, so one less points at it.
  if (!haveRoot) failAt(pos_ - 1, "the stream ends before any object");
  // Has to run before the values are converted: member looks up reference targets with at(), and a
  // missing id would raise an exception that decode does not catch.
  checkEnd();
  return root;
}

// Lets through only records that define an object. A bare null, reference or primitive would be
// read by valueRecordOfType, but at the top level it would belong to nothing. The returned value
// is dropped; a string's text stays reachable through objects_.
void Decoder::laterRecord(uint8_t t, size_t at) {
  switch (t) {
    case rec::BinaryObjectString:
    case rec::ClassWithId:
    case rec::SystemClassWithMembers:
    case rec::ClassWithMembers:
    case rec::SystemClassWithMembersAndTypes:
    case rec::ClassWithMembersAndTypes:
    case rec::BinaryArray:
    case rec::ArraySinglePrimitive:
    case rec::ArraySingleObject:
    case rec::ArraySingleString:
      valueRecordOfType(t, at, 0);
      break;
    default:
      failAt(at, describeRecord(t) + " is not expected at the top level");
  }
}

void Decoder::checkEnd() const {
  if (left() > 0) fail(std::to_string(left()) + " bytes follow the MessageEnd record");
  for (auto [id, at] : references_)
    if (!objects_.count(id)) failAt(at, "a reference to object " + std::to_string(id) + " that the stream never defines");
}

void Decoder::member(DatosAGuardar& d, const MemberInfo& m, const Value& v) const {
  // Always throws, through fail, so the code after a call can rely on the check having passed.
  auto typeError = [&](const std::string& got) {
    fail("member '" + std::string(m.name) + "' holds " + got + ", expected " +
         (m.type == MemberType::String ? std::string("a string") : std::string(primitiveName(primitiveOf(m.type)))));
  };
  if (m.type == MemberType::String) {
    if (v.kind == Value::String) {
      // Copied out of the view, as the record may outlive the input bytes.
      d.*m.s = std::string(v.raw);
    } else if (v.kind == Value::Null) {
      d.*m.s = std::nullopt;
    } else if (v.kind == Value::Reference) {
      // Covers a string stored apart from the member, even after the root: a reference to id 3
      // gives the text of the BinaryObjectString with id 3.
      const auto& target = objects_.at(v.id);
      if (!target) typeError("a reference to object " + std::to_string(v.id) + ", which is not a string");
      d.*m.s = std::string(*target);
    } else {
      typeError(v.kind == Value::Primitive ? primitiveName(v.primitive) : "an object");
    }
    return;
  }
  if (v.kind != Value::Primitive) typeError(v.kind == Value::String ? "a string" : v.kind == Value::Null ? "null" : "an object");
  // The type must match exactly, with no widening: an Int16 in an Int32 member is an error. This
  // also guarantees the size of raw for the reads below.
  if (v.primitive != primitiveOf(m.type)) typeError(primitiveName(v.primitive));
  switch (m.type) {
    case MemberType::Int32: d.*m.i = static_cast<int32_t>(le32(v.raw)); break;
    // Reinterprets the 32 bits, so the float comes back exactly as encode wrote it; a numeric cast
    // would change the value.
    case MemberType::Single: d.*m.f = std::bit_cast<float>(le32(v.raw)); break;
    case MemberType::Boolean: {
      uint8_t b = static_cast<uint8_t>(v.raw[0]);
      if (b > 1) fail("member '" + std::string(m.name) + "' holds Boolean byte " + std::to_string(b) + ", not 0 or 1");
      d.*m.b = b == 1;
      break;
    }
    case MemberType::String: break;
  }
}

void Decoder::run(DatosAGuardar& out) {
  header();
  RootSink root = records();
  DatosAGuardar d;  // members the stream lacks keep their first-run defaults
  // One bit per index in kMembers: index 3 sets the value 8. The mask has 64 bits, so a table of
  // more than 64 members would need a wider one.
  uint64_t seen = 0;
  for (const auto& [name, v] : root.values) {
    size_t index = 0;
    while (index < kMembers.size() && kMembers[index].name != name) ++index;
    if (index == kMembers.size()) continue;  // an added member: skipped
    if (seen & (uint64_t(1) << index)) fail("member '" + std::string(name) + "' appears twice");
    seen |= uint64_t(1) << index;
    member(d, kMembers[index], v);
  }
  // Assigned last, after every check, which is what leaves out untouched when something throws.
  out = std::move(d);
}

}  // namespace

std::span<const MemberInfo> saveMembers() { return kMembers; }

void encode(const DatosAGuardar& record, std::string& out) {
  const std::string& p = prefix();
  // Just a size hint to avoid growing the buffer while appending; a low estimate costs a
  // reallocation, not a wrong file.
  out.reserve(p.size() + 80 + 6 + (record.Gnivel ? record.Gnivel->size() + 5 : 0));
  out.assign(p);
  // The values carry no names, so their order must be that of the names in the prefix. Both loops
  // run over kMembers and stay in step.
  for (const auto& m : kMembers) {
    switch (m.type) {
      case MemberType::Int32: putI32(out, record.*m.i); break;
      case MemberType::Boolean: out.push_back(record.*m.b ? '\x01' : '\x00'); break;
      case MemberType::Single: putU32(out, std::bit_cast<uint32_t>(record.*m.f)); break;
      case MemberType::String:
        // An empty string is still written as a string record and an absent one as ObjectNull, so
        // the two stay distinct when read back. "N2" becomes 06, 03 00 00 00, 02 and the two
        // letters.
        if (const auto& s = record.*m.s) {
          out.push_back(static_cast<char>(rec::BinaryObjectString));
          putI32(out, kStringId);
          putString(out, *s);
        } else {
          out.push_back(static_cast<char>(rec::ObjectNull));
        }
        break;
    }
  }
  out.push_back(static_cast<char>(rec::MessageEnd));
}

std::string encode(const DatosAGuardar& record) {
  std::string out;
  encode(record, out);
  return out;
}

// Catches Malformed alone; other exceptions, such as a failed allocation, pass through to the
// caller.
bool decode(std::string_view bytes, DatosAGuardar& out, std::string* error) {
  try {
    Decoder(bytes).run(out);
    return true;
  } catch (const Malformed& e) {
    if (error) *error = "at byte " + std::to_string(e.at) + ": " + e.why;
    return false;
  }
}

}  // namespace state
