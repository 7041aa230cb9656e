#pragma once
// Helpers of the state tests: a record with a distinct, awkward value in every member, a bitwise record
// comparison, hex dumps, file helpers, and an independent MS-NRBF stream builder for the reader tests.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "state/datos_a_guardar.h"
#include "state/nrbf.h"
#include "support/files.h"

namespace testsupport {

inline float floatBits(uint32_t bits) { return std::bit_cast<float>(bits); }

/// Every member differs from its first-run default and from its neighbours.
inline DatosAGuardar distinctRecord() {
  DatosAGuardar d;
  d.poss = -1;
  d.fuerza = std::numeric_limits<int32_t>::min();
  d.vidas = -5;
  d.m = std::numeric_limits<int32_t>::max();
  d.clock = 7;
  d.clock1 = true;
  d.clock2 = false;
  d.clock3 = true;
  d.clock4 = false;
  d.clock5 = true;
  d.clock6 = true;
  d.act = false;
  d.act2 = true;
  d.final = true;
  d.QP = true;
  d.pn = -0.0f;
  d.velV = 0.1f;
  d.Gnivel = std::string("N2.1");
  d.video = std::numeric_limits<float>::infinity();
  d.anuncios = false;
  d.puerta1 = true;
  d.puerta2 = true;
  d.puntuacion1 = floatBits(0x7FA12345);  // a NaN with a payload (signalling)
  d.nm = -std::numeric_limits<float>::infinity();
  d.T1 = true;
  d.C2 = true;
  d.reinicio1 = true;
  d.reinicio2 = false;
  d.reinicio3 = true;
  d.reinicio4 = true;
  d.reinicio5 = false;
  d.reinicio6 = true;
  d.reinicio7 = false;
  d.reinicio8 = true;
  d.reinicio9 = true;
  d.cero = true;
  d.T2 = true;
  d.NR2 = true;
  d.p2 = false;
  d.primera = true;
  d.punto = -123456789;
  d.cont = 42;
  d.sonido = false;
  return d;
}

/// Compares every member; floats by their bits.
inline void expectSameRecord(const DatosAGuardar& want, const DatosAGuardar& got) {
  for (const auto& m : state::saveMembers()) {
    SCOPED_TRACE(std::string(m.name));
    switch (m.type) {
      case state::MemberType::Int32: EXPECT_EQ(want.*m.i, got.*m.i); break;
      case state::MemberType::Boolean: EXPECT_EQ(want.*m.b, got.*m.b); break;
      case state::MemberType::Single:
        EXPECT_EQ(std::bit_cast<uint32_t>(want.*m.f), std::bit_cast<uint32_t>(got.*m.f));
        break;
      case state::MemberType::String: EXPECT_EQ(want.*m.s, got.*m.s); break;
    }
  }
}

inline std::string hex(std::string_view bytes) {
  static const char* d = "0123456789ABCDEF";
  std::string o;
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (i) o += ' ';
    o += d[uint8_t(bytes[i]) >> 4];
    o += d[uint8_t(bytes[i]) & 15];
  }
  return o;
}

/// Bytes from "00 0A ff" text.
inline std::string unhex(std::string_view text) {
  std::string o;
  std::istringstream in{std::string(text)};
  std::string byte;
  while (in >> byte) o.push_back(static_cast<char>(std::stoi(byte, nullptr, 16)));
  return o;
}

inline void writeFile(const std::string& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline bool exists(const std::string& path) { return std::filesystem::exists(path); }

// -------------------------------------------------------------------------------------------------
// An MS-NRBF builder written from [MS-NRBF] independently of the writer under test.
namespace nb {

inline std::string i32(int32_t v) {
  std::string o(4, '\0');
  uint32_t u = static_cast<uint32_t>(v);
  for (int i = 0; i < 4; ++i) o[i] = static_cast<char>((u >> (8 * i)) & 0xFF);
  return o;
}
inline std::string u8(int v) { return std::string(1, static_cast<char>(v)); }
inline std::string lps(std::string_view s) {
  std::string o;
  size_t n = s.size();
  do {
    uint8_t b = n & 0x7F;
    n >>= 7;
    if (n) b |= 0x80;
    o.push_back(static_cast<char>(b));
  } while (n);
  return o + std::string(s);
}
inline std::string header(int32_t root = 1) { return u8(0) + i32(root) + i32(-1) + i32(1) + i32(0); }
inline std::string library(int32_t id, std::string_view name) { return u8(12) + i32(id) + lps(name); }
inline std::string objectString(int32_t id, std::string_view s) { return u8(6) + i32(id) + lps(s); }
inline std::string objectNull() { return u8(10); }
inline std::string reference(int32_t id) { return u8(9) + i32(id); }
inline std::string messageEnd() { return u8(11); }

/// One member: its name, binary type, additional info bytes and value bytes (bare or a record).
struct M {
  std::string name;
  int binaryType;
  std::string info;
  std::string value;
};
inline M intM(std::string n, int32_t v) { return {std::move(n), 0, u8(8), i32(v)}; }
inline M boolM(std::string n, bool v) { return {std::move(n), 0, u8(1), u8(v ? 1 : 0)}; }
inline M floatM(std::string n, float v) { return {std::move(n), 0, u8(11), i32(std::bit_cast<int32_t>(v))}; }
inline M primM(std::string n, int ptype, std::string raw) { return {std::move(n), 0, u8(ptype), std::move(raw)}; }
inline M stringM(std::string n, const std::optional<std::string>& v, int32_t id) {
  return {std::move(n), 1, "", v ? objectString(id, *v) : objectNull()};
}
inline M refM(std::string n, int32_t id, int binaryType = 1) { return {std::move(n), binaryType, "", reference(id)}; }

/// ClassWithMembersAndTypes (5) with the given members.
inline std::string classRecord(int32_t id, std::string_view cls, const std::vector<M>& ms, int32_t lib = 2) {
  std::string o = u8(5) + i32(id) + lps(cls) + i32(static_cast<int32_t>(ms.size()));
  for (auto& m : ms) o += lps(m.name);
  for (auto& m : ms) o += u8(m.binaryType);
  for (auto& m : ms) o += m.info;
  o += i32(lib);
  for (auto& m : ms) o += m.value;
  return o;
}

/// Every member of a record in file order, as a standard serializer writes them.
inline std::vector<M> members(const DatosAGuardar& d, int32_t stringId = 3) {
  std::vector<M> out;
  for (const auto& m : state::saveMembers()) {
    std::string n(m.name);
    switch (m.type) {
      case state::MemberType::Int32: out.push_back(intM(n, d.*m.i)); break;
      case state::MemberType::Boolean: out.push_back(boolM(n, d.*m.b)); break;
      case state::MemberType::Single: out.push_back(floatM(n, d.*m.f)); break;
      case state::MemberType::String: out.push_back(stringM(n, d.*m.s, stringId)); break;
    }
  }
  return out;
}

/// A whole stream: header, library, the root class record, `after` (top-level records), MessageEnd.
inline std::string stream(const std::vector<M>& ms, std::string_view libraryName = state::kLibraryName,
                          const std::string& after = "", std::string_view cls = "DatosAGuardar") {
  return header() + library(2, libraryName) + classRecord(1, cls, ms) + after + messageEnd();
}

inline void erase(std::vector<M>& ms, std::string_view name) {
  std::erase_if(ms, [&](const M& m) { return m.name == name; });
}

}  // namespace nb

}  // namespace testsupport
