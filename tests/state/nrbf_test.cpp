// The save-file codec on its own: the exact bytes of the writer, round trips, the reader's
// tolerance of what a standard MS-NRBF serializer writes, and hostile input.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <iterator>

#include "state/nrbf.h"
#include "state_test_util.h"

namespace nb = testsupport::nb;

namespace {

using testsupport::distinctRecord;
using testsupport::expectSameRecord;
using testsupport::floatBits;
using testsupport::hex;
using testsupport::readFile;
using testsupport::unhex;

// The member names in file order, spelled out here rather than taken from the writer.
const char* const kNames[] = {
    "poss", "fuerza", "vidas", "m", "clock", "clock1", "clock2", "clock3", "clock4", "clock5", "clock6",
    "act", "act2", "final", "QP", "pn", "velV", "Gnivel", "video", "anuncios", "puerta1", "puerta2",
    "puntuacion1", "nm", "T1", "C2", "reinicio1", "reinicio2", "reinicio3", "reinicio4", "reinicio5",
    "reinicio6", "reinicio7", "reinicio8", "reinicio9", "cero", "T2", "NR2", "p2", "primera", "punto",
    "cont", "sonido"};
// kNames and the writer's table are kept by hand in two places. This catches a member added to one
// and not the other at build time; a wrong order or spelling shows up only in the byte comparisons
// below.
static_assert(std::size(kNames) == state::kMiembros, "the table's saved fields are the file's members");

// SerializedStreamHeader, with integers in little-endian order: record type 0, root id 1, header
// id -1, major version 1, minor version 0. That is 1 + 4 * 4 = 17 bytes, the 17 that the offsets
// below start from.
const char* const kHeader = "00 01 00 00 00 FF FF FF FF 01 00 00 00 00 00 00 00";
// One primitive type code per member in file order: 08 Int32, 01 Boolean, 0B Single. Gnivel is a
// string and has no entry, so there are 42 codes for 43 members and the third 0B belongs to video.
const char* const kAdditionalInfos =
    "08 08 08 08 08 01 01 01 01 01 01 01 01 01 01 0B 0B 0B 01 01 01 0B 0B 01 01 01 01 01 01 01 01 01 01 01 01 "
    "01 01 01 01 08 08 01";
// Members 1 to 17 of a first-run record, byte for byte.
const char* const kFirstRunValues1to17 =
    "00 00 00 00  00 00 00 00  05 00 00 00  00 00 00 00  00 00 00 00  00 00 00 00 00 00  01  00 00 00  "
    "00 00 00 00  00 00 0C 42";
// BinaryObjectString record: type 06, object id 3, length 9, then the letters of RLogonim1, so 1 +
// 4 + 1 + 9 = 15 bytes.
const char* const kFirstRunGnivel = "06 03 00 00 00 09 52 4C 6F 67 6F 6E 69 6D 31";
// Members 19 to 43 at their first-run defaults: video, anuncios, puerta1, puerta2, puntuacion1, nm, T1,
// C2, reinicio1-9, cero, T2, NR2, p2, primera, punto, cont, sonido.
const char* const kFirstRunValues19to43 =
    "00 00 00 00  01  00 00  00 00 00 00  00 00 00 00  00 00  00 00 00 00 00 00 00 00 00  00 00 00  01  00  "
    "00 00 00 00  00 00 00 00  01";

// Library id 2 is the id that the class record names in its last four bytes, so the two have to
// change together.
std::string libraryRecord() {
  return "\x0C" + nb::i32(2) + nb::lps(state::kLibraryName);
}

/// The class record byte by byte, written out by hand.
std::string classRecordBytes() {
  // Record type 05 is ClassWithMembersAndTypes. It carries object id 1, which the header names as
  // root, then the class name behind its length 0D (13), then the member count 2B (43).
  std::string o = unhex("05 01 00 00 00 0D") + "DatosAGuardar" + unhex("2B 00 00 00");
  for (const char* n : kNames) o += nb::lps(n);
  // One binary type per member: 1 marks a string, 0 a primitive. Index 17 is Gnivel, so inserting
  // a name before it in kNames means moving this index too.
  for (size_t i = 0; i < std::size(kNames); ++i) o += (i == 17 ? '\x01' : '\x00');
  o += unhex(kAdditionalInfos);
  o += unhex("02 00 00 00");
  return o;
}

// The library record has to come before the class record that refers to its id. Values follow the
// class record without names or tags, purely in member order, and 0B is the MessageEnd record.
std::string firstRunFile() {
  return unhex(kHeader) + libraryRecord() + classRecordBytes() + unhex(kFirstRunValues1to17) +
         unhex(kFirstRunGnivel) + unhex(kFirstRunValues19to43) + unhex("0B");
}

// EXPECT_TRUE is used because the fatal ASSERT macros work only in functions returning void. After
// a failed decode the caller therefore still gets a record and goes on to compare it.
DatosAGuardar decodeOk(std::string_view bytes) {
  DatosAGuardar d;
  d.vidas = 999;  // proves the decoder overwrote it
  std::string error;
  EXPECT_TRUE(state::decode(bytes, d, &error)) << error;
  return d;
}

// Checks the whole contract of a refused stream: a false result, an untouched output record, and a
// reason that is present and fits on one line. vidas is the sentinel, since 999 is not its default
// of 5.
std::string decodeError(std::string_view bytes) {
  DatosAGuardar d;
  d.vidas = 999;
  std::string error;
  EXPECT_FALSE(state::decode(bytes, d, &error));
  EXPECT_EQ(d.vidas, 999) << "a failed decode must leave the record untouched";
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(error.find('\n'), std::string::npos) << "the reason is one line";
  return error;
}

}  // namespace

// --- The writer's bytes ---------------------------------------------------------------------------

TEST(SaveFileBytes, FirstRunRecordIsExactlyTheFileLayout) {
  std::string bytes = state::encode(DatosAGuardar{});
  EXPECT_EQ(hex(bytes), hex(firstRunFile()));
}

TEST(SaveFileBytes, FileSizesHold) {
  std::string bytes = state::encode(DatosAGuardar{});
  size_t library = libraryRecord().size();
  // Record type, library id, a one-byte length prefix and 62 bytes of name, 68 in all. A name of
  // 128 bytes or more would need a second prefix byte and shift the fixed offsets used further
  // down.
  EXPECT_EQ(library, 1u + 4u + 1u + 62u);
  // "Without the library record, a file is 492 bytes plus the Gnivel record."
  EXPECT_EQ(bytes.size() - library, 492u + 15u);
  // The value section is 78 bytes plus the 15-byte Gnivel record.
  EXPECT_EQ(unhex(kFirstRunValues1to17).size() + unhex(kFirstRunValues19to43).size(), 78u);
  // Header 17, values 78 and MessageEnd 1 make 96 bytes, which leaves 396 for the class record.
  EXPECT_EQ(classRecordBytes().size() + 17 + 78 + 1, 492u);
}

TEST(SaveFileBytes, FirstRunRecordMatchesTheCheckedInFixture) {
  // LLAVERO_TEST_DATA has to expand to a string literal, because the path is joined to it by the
  // compiler.
  EXPECT_EQ(hex(state::encode(DatosAGuardar{})), hex(readFile(LLAVERO_TEST_DATA "/state/first_run.dat")));
}

TEST(SaveFileBytes, ClassRecordBeginsWithItsNameAndMemberCount) {
  std::string bytes = state::encode(DatosAGuardar{});
  size_t at = 17 + libraryRecord().size();
  // The slice covers 6 bytes of type, id and name length, 13 of class name, 4 of member count,
  // then poss and fuerza with their prefixes (5 + 7). "\x06" stands apart from "fuerza" because f
  // is a hex digit and would be swallowed by the escape.
  EXPECT_EQ(hex(bytes.substr(at, 6 + 13 + 4 + 5 + 7)),
            hex(unhex("05 01 00 00 00 0D") + "DatosAGuardar" + unhex("2B 00 00 00 04") + "poss" + "\x06" + "fuerza"));
}

// The reader tests below build their input with these nb helpers. Agreement here shows that the
// helpers produce the same format as the real writer, so a failure in this test puts those inputs
// in doubt as well.
TEST(SaveFileBytes, IndependentBuilderAgreesWithTheWriter) {
  DatosAGuardar d = distinctRecord();
  EXPECT_EQ(hex(state::encode(d)), hex(nb::stream(nb::members(d))));
}

TEST(SaveFileBytes, NullGnivelIsTheSingleByteObjectNull) {
  DatosAGuardar d;
  d.Gnivel = std::nullopt;
  std::string bytes = state::encode(d);
  // The 15-byte string record shrinks to one byte, because ObjectNull (0A) has neither an object
  // id nor a length.
  EXPECT_EQ(bytes.size(), state::encode(DatosAGuardar{}).size() - 15 + 1);
  // Gnivel's value starts after header, library, class record and the first 17 values: 17 + 68 +
  // 396 + 38 = 519.
  size_t at = 17 + libraryRecord().size() + classRecordBytes().size() + unhex(kFirstRunValues1to17).size();
  EXPECT_EQ(uint8_t(bytes[at]), 0x0A);
  EXPECT_EQ(hex(bytes.substr(at + 1)), hex(unhex(kFirstRunValues19to43) + "\x0B"));
}

// The prefix holds seven bits per byte, lowest group first, with the high bit set while more bytes
// follow. For 300 = 2 * 128 + 44 the first byte is 44 + 128 = AC and the second is 02. The count
// is of bytes, not letters.
TEST(SaveFileBytes, GnivelLengthPrefixIsSevenBitEncodedUtf8Bytes) {
  size_t at = 17 + libraryRecord().size() + classRecordBytes().size() + unhex(kFirstRunValues1to17).size();
  struct Case {
    std::string text;
    std::string prefix;
  } cases[] = {
      {"", "00"},
      {std::string(127, 'a'), "7F"},
      {std::string(128, 'a'), "80 01"},
      {std::string(300, 'a'), "AC 02"},
      {std::string(16384, 'a'), "80 80 01"},
      {"ñandú", "07"},  // 5 letters, 7 UTF-8 bytes
      {"カメラ", "09"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.text.size());
    DatosAGuardar d;
    d.Gnivel = c.text;
    std::string bytes = state::encode(d);
    std::string want = unhex("06 03 00 00 00 " + c.prefix) + c.text;
    EXPECT_EQ(hex(bytes.substr(at, want.size())), hex(want));
    // The total size shows that a longer string only pushes the rest back: 40 bytes of values for
    // members 19 to 43 and the MessageEnd byte still follow it.
    EXPECT_EQ(bytes.size(), at + want.size() + unhex(kFirstRunValues19to43).size() + 1);
  }
}

TEST(SaveFileBytes, EncodeReusesTheCallersBuffer) {
  std::string out = "stale content that must go";
  // The overload with an output argument has to replace what the string held, not append to it.
  state::encode(distinctRecord(), out);
  EXPECT_EQ(out, state::encode(distinctRecord()));
}

// --- Round trips ----------------------------------------------------------------------------------

TEST(SaveFileRoundTrip, EveryMemberComesBackBitForBit) {
  DatosAGuardar d = distinctRecord();
  expectSameRecord(d, decodeOk(state::encode(d)));
}

TEST(SaveFileRoundTrip, FirstRunRecord) { expectSameRecord(DatosAGuardar{}, decodeOk(state::encode(DatosAGuardar{}))); }

TEST(SaveFileRoundTrip, AwkwardFloatsSurviveBitForBit) {
  // Both zeros, both infinities, quiet and signalling NaNs with different payloads, the smallest
  // and largest subnormals and the largest finite value. NaN never equals itself, so a plain == on
  // the floats could not check these cases.
  const uint32_t patterns[] = {0x00000000, 0x80000000, 0x3DCCCCCD /*0.1*/, 0xBF800000, 0x7F800000, 0xFF800000,
                               0x7FC00000, 0xFFC00000, 0x7F800001, 0x7FBFFFFF, 0xFFFFFFFF, 0x00000001,
                               0x007FFFFF, 0x7F7FFFFF, 0x3EAAAAAB, 0xC2F6E979};
  for (uint32_t bits : patterns) {
    SCOPED_TRACE(bits);
    DatosAGuardar d;
    d.pn = d.velV = d.video = d.puntuacion1 = d.nm = floatBits(bits);
    expectSameRecord(d, decodeOk(state::encode(d)));
  }
}

TEST(SaveFileRoundTrip, ExtremeIntegers) {
  for (int32_t v : {std::numeric_limits<int32_t>::min(), -1, 0, 1, 255, 256, -256, std::numeric_limits<int32_t>::max()}) {
    DatosAGuardar d;
    // These are all seven Int32 members, so each value passes through every integer slot. The
    // values 255, 256 and -256 would expose a wrong byte order or a lost sign.
    d.poss = d.fuerza = d.vidas = d.m = d.clock = d.punto = d.cont = v;
    expectSameRecord(d, decodeOk(state::encode(d)));
  }
}

TEST(SaveFileRoundTrip, GnivelValues) {
  // A null Gnivel and an empty one are different values and must not be merged. The lengths 127
  // and 128 sit on either side of the step from a one-byte to a two-byte prefix, and 70000 needs
  // three bytes.
  std::optional<std::string> values[] = {std::nullopt,
                                         std::string(),
                                         std::string("RLogonim1"),
                                         std::string(127, 'x'),
                                         std::string(128, 'y'),
                                         std::string(126, 'z') + "é",  // 128 UTF-8 bytes
                                         std::string("N2.1 ñ 中文 🙂"),
                                         std::string("with \"quotes\" and \\ and \n"),
                                         std::string(70000, 'w')};
  for (auto& v : values) {
    // The -1 is converted to size_t here, so the null case shows up in a trace as the largest
    // size_t value.
    SCOPED_TRACE(v ? v->size() : -1);
    DatosAGuardar d = distinctRecord();
    d.Gnivel = v;
    expectSameRecord(d, decodeOk(state::encode(d)));
  }
}

// --- Tolerance of other writers -------------------------------------------------------------------

TEST(SaveFileReader, AcceptsAnyLibraryName) {
  DatosAGuardar d = distinctRecord();
  for (std::string lib : {std::string("Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null"),
                          std::string(), std::string(200, 'L')}) {
    expectSameRecord(d, decodeOk(nb::stream(nb::members(d), lib)));
  }
}

TEST(SaveFileReader, AcceptsMembersInAnotherOrder) {
  DatosAGuardar d = distinctRecord();
  auto ms = nb::members(d);
  std::reverse(ms.begin(), ms.end());
  expectSameRecord(d, decodeOk(nb::stream(ms)));
  // After the reversal, this moves the first 20 members behind the other 23. The order is then
  // neither the file's nor its mirror image, so only matching by name can place the values.
  std::rotate(ms.begin(), ms.begin() + 20, ms.end());
  expectSameRecord(d, decodeOk(nb::stream(ms)));
}

TEST(SaveFileReader, MissingMembersKeepTheirFirstRunDefaults) {
  DatosAGuardar d = distinctRecord();
  auto ms = nb::members(d);
  for (const char* n : {"vidas", "Gnivel", "velV", "act", "sonido"}) nb::erase(ms, n);
  // Only the five erased members change from d. Their defaults are written as literals, so a
  // changed default in DatosAGuardar fails here instead of passing unnoticed.
  DatosAGuardar want = d;
  want.vidas = 5;
  want.Gnivel = "RLogonim1";
  want.velV = 35;
  want.act = true;
  want.sonido = true;
  expectSameRecord(want, decodeOk(nb::stream(ms)));
}

TEST(SaveFileReader, ARecordWithNoMembersIsTheFirstRunRecord) {
  expectSameRecord(DatosAGuardar{}, decodeOk(nb::stream({})));
}

TEST(SaveFileReader, SkipsAddedMembersOfEveryKind) {
  DatosAGuardar d = distinctRecord();
  auto ms = nb::members(d);
  // Each entry gives name, binary type, type info and value bytes. Values carry no overall length,
  // so the reader must work out the size of each kind to get past it. For example, textos declares
  // 300 elements and fills them with 1 string, runs of 200 and 98 nulls and 1 reference, while
  // tabla is 2 by 3 and holds six Boolean bytes.
  std::vector<nb::M> extra = {
      nb::primM("aByte", 2, "\x7F"),
      nb::primM("aChar", 3, "\xE2\x82\xAC"),  // €
      nb::primM("aDecimal", 5, nb::lps("123.45")),
      nb::primM("aDouble", 6, std::string(8, '\x11')),
      nb::primM("anInt16", 7, "\x01\x02"),
      nb::primM("anInt64", 9, std::string(8, '\xFF')),
      nb::primM("anSByte", 10, "\x80"),
      nb::primM("aTimeSpan", 12, std::string(8, '\x22')),
      nb::primM("aDateTime", 13, std::string(8, '\x33')),
      nb::primM("aUInt16", 14, "\xFF\xFF"),
      nb::primM("aUInt32", 15, std::string(4, '\x44')),
      nb::primM("aUInt64", 16, std::string(8, '\x55')),
      nb::intM("vidasExtra", 77),
      nb::boolM("otroFlag", true),
      nb::stringM("otroNombre", std::string("texto añadido"), 40),
      nb::stringM("nadaDeTexto", std::nullopt, 41),
      // Object-typed members: a boxed int, an int array, a nested class, a string array with null runs.
      {"boxed", 2, "", nb::u8(8) + nb::u8(8) + nb::i32(5)},
      {"numeros", 7, nb::u8(8), nb::u8(15) + nb::i32(50) + nb::i32(3) + nb::u8(8) + nb::i32(1) + nb::i32(2) + nb::i32(3)},
      {"anidado", 4, nb::lps("Otra") + nb::i32(2),
       nb::classRecord(51, "Otra", {nb::intM("x", 1), nb::stringM("y", std::string("z"), 52)})},
      {"anidado2", 4, nb::lps("Otra") + nb::i32(2), nb::u8(1) + nb::i32(53) + nb::i32(51) + nb::i32(9) + nb::objectNull()},
      {"textos", 6, "",
       nb::u8(17) + nb::i32(54) + nb::i32(300) + nb::objectString(55, "a") + nb::u8(13) + nb::u8(200) +
           nb::u8(14) + nb::i32(98) + nb::reference(55)},
      {"tabla", 7, nb::u8(1),
       nb::u8(7) + nb::i32(56) + nb::u8(2) + nb::i32(2) + nb::i32(2) + nb::i32(3) + nb::u8(0) + nb::u8(1) +
           std::string("\x01\x00\x01\x00\x01\x00", 6)},
      {"lejos", 4, nb::lps("Otra") + nb::i32(2), nb::reference(60)},
  };
  // Interleave the added members with the known ones.
  std::vector<nb::M> all;
  // There are 23 added members and 43 known ones, so each added one is followed by a known one. If
  // a skip consumes one byte too many or too few, the next known values come out wrong.
  for (size_t i = 0; i < ms.size(); ++i) {
    all.push_back(ms[i]);
    if (i < extra.size()) all.push_back(extra[i]);
  }
  // The object "lejos" refers to follows the root at the top level, as a standard serializer writes it.
  std::string after = nb::classRecord(60, "Otra", {nb::intM("x", 2), nb::stringM("y", std::nullopt, 0)});
  expectSameRecord(d, decodeOk(nb::stream(all, state::kLibraryName, after)));
}

TEST(SaveFileReader, AcceptsGnivelAsAReferenceToALaterString) {
  DatosAGuardar d = distinctRecord();
  auto ms = nb::members(d);
  // Gnivel's value becomes a reference to id 7, and that string appears only after the root
  // record. The reader cannot fill the field when it meets the member and has to resolve it later.
  for (auto& m : ms)
    if (m.name == "Gnivel") m = nb::refM("Gnivel", 7);
  expectSameRecord(d, decodeOk(nb::stream(ms, state::kLibraryName, nb::objectString(7, *d.Gnivel))));
}

TEST(SaveFileReader, AcceptsGnivelAsAReferenceToAStringSeenBefore) {
  DatosAGuardar d = distinctRecord();
  auto ms = nb::members(d);
  for (auto& m : ms)
    if (m.name == "Gnivel") m = nb::refM("Gnivel", 3);
  // Placed first so that string 3 is already read when Gnivel refers to it. The member itself is
  // unknown and skipped, yet its string must still be remembered under its id.
  ms.insert(ms.begin(), nb::stringM("nivelAnterior", d.Gnivel, 3));
  expectSameRecord(d, decodeOk(nb::stream(ms)));
}

TEST(SaveFileReader, AcceptsAClassRecordWithoutMemberTypes) {
  // ClassWithMembers (3): every value is a record, primitives as MemberPrimitiveTyped.
  DatosAGuardar d = distinctRecord();
  std::string o = nb::u8(3) + nb::i32(1) + nb::lps("DatosAGuardar") + nb::i32(43);
  // Names come from the state table and values from nb::members, so both have to list the members
  // in the same order.
  for (const auto& m : state::saveMembers()) o += nb::lps(m.name);
  o += nb::i32(2);
  // Binary type 0 marks a primitive. It gets record type 8 and its type code in front of the
  // value, because this kind of class record declares no types. Gnivel's value is already a record
  // and goes in as it is.
  for (const auto& m : nb::members(d)) o += m.binaryType == 0 ? nb::u8(8) + m.info + m.value : m.value;
  expectSameRecord(d, decodeOk(nb::header() + nb::library(2, "X") + o + nb::messageEnd()));
}

TEST(SaveFileReader, AcceptsLibrariesWrittenBeforeTheirFirstUse) {
  DatosAGuardar d = distinctRecord();
  auto ms = nb::members(d);
  // The library record sits inside the value section, directly before the class record that uses
  // id 9. The reader has to take it in and then still read the member's actual value.
  ms.push_back({"otra", 4, nb::lps("Otra") + nb::i32(9),
                nb::library(9, "Other, Version=1.0") + nb::classRecord(70, "Otra", {nb::intM("x", 1)}, 9)});
  expectSameRecord(d, decodeOk(nb::stream(ms)));
}

// --- Refused streams ------------------------------------------------------------------------------

TEST(SaveFileReader, RefusesEveryCutOfAValidFile) {
  for (const DatosAGuardar& d : {DatosAGuardar{}, distinctRecord()}) {
    std::string bytes = state::encode(d);
    // The loop starts with no bytes at all and stops one short of the full size, the only length
    // that is valid.
    for (size_t n = 0; n < bytes.size(); ++n) {
      SCOPED_TRACE(n);
      decodeError(std::string_view(bytes).substr(0, n));
    }
  }
}

TEST(SaveFileReader, SurvivesEverySingleByteChange) {
  // Not every change is detectable (a value byte is just another value); none may crash or hang.
  std::string bytes = state::encode(distinctRecord());
  // Every position gets seven fixed values, then its own byte with the lowest and with the highest
  // bit flipped. The result of decode is ignored on purpose, since either answer can be right.
  for (size_t i = 0; i < bytes.size(); ++i)
    for (int v : {0x00, 0x01, 0x05, 0x0B, 0x7F, 0x80, 0xFF, uint8_t(bytes[i]) ^ 0x01, uint8_t(bytes[i]) ^ 0x80}) {
      std::string b = bytes;
      b[i] = static_cast<char>(v);
      DatosAGuardar d;
      std::string error;
      state::decode(b, d, &error);
    }
}

struct Refused {
  const char* what;
  std::string bytes;
  const char* reason;  ///< a part of the error text
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of Refused.
// Without it a failure would print the raw bytes of the struct.
void PrintTo(const Refused& r, std::ostream* os) { *os << r.what; }

class SaveFileRefuses : public testing::TestWithParam<Refused> {};

TEST_P(SaveFileRefuses, WithAReason) {
  std::string error = decodeError(GetParam().bytes);
  EXPECT_NE(error.find(GetParam().reason), std::string::npos) << error;
}

// Most entries take a valid stream and break one thing in it, so that the expected reason is the
// one that applies. ms stays unchanged as the common base, and each block edits its own copy m.
std::vector<Refused> refusedStreams() {
  const DatosAGuardar d = distinctRecord();
  const std::string good = state::encode(d);
  const std::string body = good.substr(17);  // after the header
  auto ms = nb::members(d);
  std::vector<Refused> r;
  r.push_back({"empty", "", "empty"});
  r.push_back({"garbage", "hello, world", "not an MS-NRBF stream"});
  r.push_back({"wrong first record", "\x0C" + good.substr(1), "not an MS-NRBF stream"});
  r.push_back({"other version", nb::u8(0) + nb::i32(1) + nb::i32(-1) + nb::i32(2) + nb::i32(0) + body, "version 2.0"});
  r.push_back({"header only", good.substr(0, 17), "ends inside"});
  r.push_back({"no MessageEnd", good.substr(0, good.size() - 1), "no MessageEnd"});
  r.push_back({"bytes after MessageEnd", good + std::string(1, '\0'), "follow the MessageEnd"});
  r.push_back({"another class", nb::stream(ms, state::kLibraryName, "", "OtraCosa"), "class 'OtraCosa'"});
  // The class name comes from the stream and is quoted in the reason, so its line break has to be
  // escaped to keep the one-line rule that decodeError checks.
  r.push_back({"a class name with a line break", nb::stream(ms, state::kLibraryName, "", "Datos\nAGuardar"),
               "class 'Datos\\x0aAGuardar'"});
  r.push_back({"a string as root", nb::header() + nb::objectString(1, "hola") + nb::messageEnd(), "not the DatosAGuardar class record"});
  r.push_back({"a system class as root",
               nb::header() + nb::u8(4) + nb::i32(1) + nb::lps("DatosAGuardar") + nb::i32(0) + nb::messageEnd(), "not the DatosAGuardar"});
  // body still holds the class record with id 1, while the new header announces root id 5.
  r.push_back({"root id differs from the header", nb::header(5) + body, "header names 5"});
  r.push_back({"no object", nb::header() + nb::library(2, "x") + nb::messageEnd(), "before any object"});
  {
    std::string b = good;
    size_t at = 17 + 68 + 1 + 4 + 14;  // the member count
    // The count is overwritten in place and nothing else moves. With 42, the name sonido falls
    // where the type bytes should begin; with 44, the first type byte is taken for the length of
    // another name.
    b.replace(at, 4, nb::i32(42));
    r.push_back({"member count 42 for 43 members", b, ""});
    b.replace(at, 4, nb::i32(44));
    r.push_back({"member count 44 for 43 members", b, ""});
    b.replace(at, 4, nb::i32(0x7FFFFFFF));
    r.push_back({"huge member count", b, "member count 2147483647"});
    b.replace(at, 4, nb::i32(-1));
    r.push_back({"negative member count", b, "negative"});
  }
  {
    std::string b = good;
    size_t at = 17 + 1 + 4;  // the library name's length prefix
    // Skipping at + 1 drops the original one-byte prefix. The new ones decode as 2^31 - 1 here,
    // and below as 127 + 127 * 128 = 16383, as a sixth byte that the encoding does not allow, and
    // as 2^32 - 1, which exceeds Int32.
    r.push_back({"huge length prefix", b.substr(0, at) + "\xFF\xFF\xFF\xFF\x07" + b.substr(at + 1), "says 2147483647 bytes"});
    r.push_back({"length prefix past the end", b.substr(0, at) + "\xFF\x7F" + b.substr(at + 1), "says 16383 bytes"});
    r.push_back({"six-byte length prefix", b.substr(0, at) + "\x80\x80\x80\x80\x80\x01" + b.substr(at + 1), "longer than 5 bytes"});
    r.push_back({"length prefix above Int32", b.substr(0, at) + "\xFF\xFF\xFF\xFF\x0F" + b.substr(at + 1), "out of range"});
  }
  {
    auto m = ms;
    for (auto& x : m)
      if (x.name == "Gnivel") x.value = nb::u8(6) + nb::i32(3) + "\xFF\xFF\xFF\xFF\x07" + "abc";
    r.push_back({"huge Gnivel length", nb::stream(m), "says 2147483647 bytes"});
  }
  {
    auto m = ms;
    for (auto& x : m)
      if (x.name == "vidas") x = nb::floatM("vidas", 5);
    r.push_back({"vidas as a Single", nb::stream(m), "member 'vidas' holds Single, expected Int32"});
  }
  {
    auto m = ms;
    for (auto& x : m)
      if (x.name == "Gnivel") x = nb::intM("Gnivel", 5);
    r.push_back({"Gnivel as an Int32", nb::stream(m), "member 'Gnivel' holds Int32, expected a string"});
  }
  {
    auto m = ms;
    for (auto& x : m)
      if (x.name == "act") x.value = "\x02";
    r.push_back({"Boolean byte 2", nb::stream(m), "Boolean byte 2"});
  }
  {
    auto m = ms;
    m.push_back(nb::intM("vidas", 1));
    r.push_back({"a member twice", nb::stream(m), "'vidas' appears twice"});
  }
  {
    // Forward references are legal, so a missing id 99 can be told from a later one only once the
    // stream has been read to its end.
    auto m = ms;
    for (auto& x : m)
      if (x.name == "Gnivel") x = nb::refM("Gnivel", 99);
    r.push_back({"reference to a missing object", nb::stream(m), "never defines"});
  }
  {
    auto m = ms;
    m.push_back({"n", 4, nb::lps("Otra") + nb::i32(2), nb::classRecord(9, "Otra", {nb::intM("x", 1)})});
    for (auto& x : m)
      if (x.name == "Gnivel") x = nb::refM("Gnivel", 9);
    r.push_back({"Gnivel refers to an object", nb::stream(m), "not a string"});
  }
  {
    auto m = ms;
    // 2^31 - 1 Int32 elements would take almost 8 GiB, far more than the stream holds, so the
    // length alone is enough to refuse it.
    m.push_back({"arr", 7, nb::u8(8), nb::u8(15) + nb::i32(9) + nb::i32(0x7FFFFFFF) + nb::u8(8)});
    r.push_back({"huge primitive array", nb::stream(m), "larger than the"});
    // An object array can cover many elements with a short null run, so a large length proves
    // nothing by itself. The refusal comes from the next byte, the MessageEnd record, which is
    // found where the first element should be.
    m.back() = {"arr", 5, "", nb::u8(16) + nb::i32(9) + nb::i32(0x7FFFFFFF)};
    r.push_back({"huge object array", nb::stream(m), "cannot stand for a value"});
    m.back() = {"arr", 5, "", nb::u8(16) + nb::i32(9) + nb::i32(2) + nb::u8(14) + nb::i32(3)};
    r.push_back({"null run longer than the array", nb::stream(m), "does not fit"});
    // 0x10000 * 0x10000 is 2^32, which wraps to 0 in 32-bit arithmetic and would then look like an
    // empty array.
    m.back() = {"arr", 7, nb::u8(8),
                nb::u8(7) + nb::i32(9) + nb::u8(2) + nb::i32(2) + nb::i32(0x10000) + nb::i32(0x10000) + nb::u8(0) + nb::u8(8)};
    r.push_back({"2^32-element array", nb::stream(m), "more than 2^31 elements"});
  }
  {
    // Objects nested far deeper than any save record: refused instead of exhausting the stack.
    std::string nested = nb::objectNull();
    // Built from the inside out: each round wraps the previous value in a class N with one Object
    // member n. The ids 100 to 299 are all different, so the stream is not refused for a repeated
    // id first.
    for (int i = 0; i < 200; ++i)
      nested = nb::u8(5) + nb::i32(100 + i) + nb::lps("N") + nb::i32(1) + nb::lps("n") + nb::u8(2) + nb::i32(2) + nested;
    auto m = ms;
    m.push_back({"deep", 2, "", nested});
    r.push_back({"deep nesting", nb::stream(m), "nested more than"});
  }
  {
    auto m = ms;
    m.push_back({"x", 2, "", nb::u8(1) + nb::i32(9) + nb::i32(77)});
    r.push_back({"ClassWithId without metadata", nb::stream(m), "not defined before it"});
    // Id 1 already belongs to the root record, which is still being read when this string turns
    // up.
    m.back() = {"x", 2, "", nb::objectString(1, "dup")};
    r.push_back({"an object id used twice", nb::stream(m), "used twice"});
    m.back() = {"x", 8, "", ""};
    r.push_back({"unknown binary type", nb::stream(m), "unknown binary type 8"});
    m.back() = nb::primM("x", 4, "");
    r.push_back({"primitive type 4", nb::stream(m), "not a primitive type"});
    m.back() = {"x", 2, "", nb::u8(21)};
    r.push_back({"a method call as a value", nb::stream(m), "MethodCall (21) cannot stand for a value"});
  }
  r.push_back({"a class on an undefined library",
               nb::header() + nb::classRecord(1, "DatosAGuardar", nb::members(d), 7) + nb::messageEnd(),
               "library id 7 is not defined"});
  r.push_back({"a null at the top level", nb::header() + nb::library(2, "x") + nb::classRecord(1, "DatosAGuardar", ms) +
                                              nb::objectNull() + nb::messageEnd(),
               "not expected at the top level"});
  return r;
}

INSTANTIATE_TEST_SUITE_P(Table, SaveFileRefuses, testing::ValuesIn(refusedStreams()),
                         [](const testing::TestParamInfo<Refused>& info) {
                           std::string n;
                           // gtest accepts only letters, digits and underscores in these names and
                           // requires them to be unique, so two what texts must not differ in
                           // punctuation alone. The cast keeps a negative char out of isalnum,
                           // where it would be undefined.
                           for (const char* p = info.param.what; *p; ++p) n += std::isalnum(uint8_t(*p)) ? *p : '_';
                           return n;
                         });

TEST(SaveFileReader, ErrorNamesTheByteOffset) {
  std::string bytes = state::encode(DatosAGuardar{});
  // Byte 30 lies inside the library record: 17 of header, 6 up to the name, then 7 of its 62
  // letters.
  std::string error = decodeError(std::string_view(bytes).substr(0, 30));
  // rfind with position 0 can match only at the start, so this tests for a prefix.
  EXPECT_EQ(error.rfind("at byte ", 0), 0u) << error;
}
