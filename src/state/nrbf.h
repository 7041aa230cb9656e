#pragma once
// The save file's encoding: an MS-NRBF stream holding one DatosAGuardar record.
//
// The writer produces exactly these records: SerializationHeader, BinaryLibrary (id 2,
// kLibraryName), ClassWithMembersAndTypes (id 1, every member in order), the bare values with Gnivel as
// BinaryObjectString (id 3) or ObjectNull, MessageEnd.
//
// The reader accepts every stream the writer produces and also what a standard MS-NRBF serializer writes
// for this record: any library identity string, members in another order, members missing (the member
// keeps its first-run default) or added (skipped, whatever their type), the string given as a member
// reference, class records without member types. It walks every record it meets but builds nothing
// except the DatosAGuardar it returns, and it never trusts a length or a count: one that is larger than
// the bytes left is an error, not an allocation.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "state/datos_a_guardar.h"

namespace state {

/// The code-library identity string of the BinaryLibrary record: written identically by every save.
/// The reader accepts any library name.
inline constexpr std::string_view kLibraryName = "Llavero, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

/// Wire type of a save member.
enum class MemberType { Int32, Boolean, Single, String };

/// One member of DatosAGuardar as the file names it; exactly one of the member pointers is set.
struct MemberInfo {
  std::string_view name;
  MemberType type;
  int DatosAGuardar::*i = nullptr;
  bool DatosAGuardar::*b = nullptr;
  float DatosAGuardar::*f = nullptr;
  std::optional<std::string> DatosAGuardar::*s = nullptr;
};

/// Every member, in file order.
std::span<const MemberInfo> saveMembers();

/// Writes the stream of `record` into `out`, replacing its content (its capacity is reused).
void encode(const DatosAGuardar& record, std::string& out);
std::string encode(const DatosAGuardar& record);

/// Reads one save record from a whole stream. On success fills `out` and returns true. On failure
/// returns false, leaves `out` untouched and, when `error` is given, stores a one-line reason that
/// names the byte offset ("at byte 40: ...").
bool decode(std::string_view bytes, DatosAGuardar& out, std::string* error = nullptr);

}  // namespace state
