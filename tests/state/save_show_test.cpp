// `llavero save show FILE`: every member as JSON, floats exact, a one-line reason and exit 1 otherwise.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <sys/wait.h>

#include <cstdlib>
#include <sstream>

#include "state/nrbf.h"
#include "state/save_show.h"
#include "state_test_util.h"
#include "support/test_host.h"

namespace {

using testsupport::distinctRecord;
using testsupport::floatBits;
using testsupport::readFile;
using testsupport::writeFile;

// Exercises the JSON view of a save record at three depths. Some tests call saveJson on a record
// built in memory and parse or search the text. Others run saveShow on a path within the process,
// which yields the exit status and both streams as one value, with showBytes first putting chosen
// bytes on disk. The last test starts the built program through the shell and takes the in-process
// result for the same file as its expected output.
struct Shown {
  int code;
  std::string out, err;
};

Shown show(const std::string& path) {
  std::ostringstream out, err;
  int code = host::exitStatus(saveShow(path, out, err));
  return {code, out.str(), err.str()};
}

// Each call rewrites the same file, truncating it, so a loop over inputs can share one directory
// without a longer earlier input leaving a tail.
Shown showBytes(const testsupport::TempDir& dir, std::string_view bytes) {
  std::string path = dir.path() + "/datos.dat";
  writeFile(path, bytes);
  return show(path);
}

}  // namespace

TEST(SaveShow, PrintsTheFirstRunFixtureAsJsonInMemberOrder) {
  Shown s = show(LLAVERO_TEST_DATA "/state/first_run.dat");
  EXPECT_EQ(s.code, 0);
  EXPECT_EQ(s.err, "");
  EXPECT_EQ(s.out, R"({
  "poss": 0,
  "fuerza": 0,
  "vidas": 5,
  "m": 0,
  "clock": 0,
  "clock1": false,
  "clock2": false,
  "clock3": false,
  "clock4": false,
  "clock5": false,
  "clock6": false,
  "act": true,
  "act2": false,
  "final": false,
  "QP": false,
  "pn": 0,
  "velV": 35,
  "Gnivel": "RLogonim1",
  "video": 0,
  "anuncios": true,
  "puerta1": false,
  "puerta2": false,
  "puntuacion1": 0,
  "nm": 0,
  "T1": false,
  "C2": false,
  "reinicio1": false,
  "reinicio2": false,
  "reinicio3": false,
  "reinicio4": false,
  "reinicio5": false,
  "reinicio6": false,
  "reinicio7": false,
  "reinicio8": false,
  "reinicio9": false,
  "cero": false,
  "T2": false,
  "NR2": false,
  "p2": true,
  "primera": false,
  "punto": 0,
  "cont": 0,
  "sonido": true
}
)");
}

TEST(SaveShow, IsValidJsonWithEveryMemberOfTheRecord) {
  DatosAGuardar d = distinctRecord();
  // ordered_json keeps the keys in the order of the text; the plain json type sorts them, which
  // would defeat the order check below. The record holds infinities and a NaN, so parsing succeeds
  // only because those are written as strings.
  auto j = nlohmann::ordered_json::parse(saveJson(d));
  ASSERT_EQ(j.size(), 43u);
  size_t i = 0;
  for (auto& [key, value] : j.items()) EXPECT_EQ(key, state::saveMembers()[i++].name);
  EXPECT_EQ(j["fuerza"], std::numeric_limits<int32_t>::min());
  EXPECT_EQ(j["m"], std::numeric_limits<int32_t>::max());
  EXPECT_EQ(j["Gnivel"], "N2.1");
  EXPECT_EQ(j["clock1"], true);
}

TEST(SaveShow, FloatsAreExact) {
  const uint32_t patterns[] = {0x3DCCCCCD, 0x80000000, 0x00000001, 0x007FFFFF, 0x7F7FFFFF, 0x3EAAAAAB,
                               0xC2F6E979, 0x4B800001, 0x42C80000};
  for (uint32_t bits : patterns) {
    DatosAGuardar d;
    d.pn = floatBits(bits);
    std::string text = saveJson(d);
    // The searched text is six characters long, so `at` lands on the first character of the
    // number. The number runs to the next comma, which exists because pn is not the last member.
    size_t at = text.find("\"pn\": ") + 6;
    std::string number = text.substr(at, text.find(',', at) - at);
    SCOPED_TRACE(number);
    // Bits are compared, not values, because -0 == 0 would hide a lost sign on the pattern
    // 0x80000000.
    EXPECT_EQ(std::bit_cast<uint32_t>(std::strtof(number.c_str(), nullptr)), bits);
  }
  DatosAGuardar d;
  d.velV = 0.1f;
  d.pn = -0.0f;
  // The comma in the search closes the token: 0.1 must be the whole number, so a longer spelling
  // such as 0.100000001 fails even though it reads back to the same float.
  EXPECT_NE(saveJson(d).find("\"velV\": 0.1,"), std::string::npos);
  EXPECT_NE(saveJson(d).find("\"pn\": -0,"), std::string::npos);
}

TEST(SaveShow, NonFiniteFloatsAreNamedStrings) {
  DatosAGuardar d = distinctRecord();
  // A NaN with the default quiet pattern prints as plain NaN, while the one distinctRecord puts in
  // puntuacion1 must keep its bits in the text. The two infinities also come from distinctRecord.
  d.pn = floatBits(0x7FC00000);
  std::string text = saveJson(d);
  EXPECT_NE(text.find("\"video\": \"Infinity\""), std::string::npos);
  EXPECT_NE(text.find("\"nm\": \"-Infinity\""), std::string::npos);
  EXPECT_NE(text.find("\"pn\": \"NaN\""), std::string::npos);
  EXPECT_NE(text.find("\"puntuacion1\": \"NaN(0x7fa12345)\""), std::string::npos);
  EXPECT_NO_THROW(nlohmann::json::parse(text));
}

TEST(SaveShow, NullGnivelIsNull) {
  DatosAGuardar d;
  d.Gnivel = std::nullopt;
  EXPECT_NE(saveJson(d).find("\"Gnivel\": null,"), std::string::npos);
}

TEST(SaveShow, GnivelIsEscaped) {
  DatosAGuardar d;
  d.Gnivel = std::string("ñandú \"x\" \\ \n\x01 🙂 \xFF");
  auto j = nlohmann::json::parse(saveJson(d));
  // Quotes, backslash, newline and control character come back unchanged, but the lone 0xFF, which
  // is not valid UTF-8, comes back as U+FFFD (EF BF BD).
  EXPECT_EQ(j["Gnivel"], "ñandú \"x\" \\ \n\x01 🙂 \xEF\xBF\xBD");
}

TEST(SaveShow, AFileThatIsNoSaveRecordGivesOneLineAndExit1) {
  testsupport::TempDir dir;
  const std::string good = state::encode(DatosAGuardar{});
  // In turn: nothing at all, plain text, a record cut short, and a whole record with one byte too
  // many.
  for (std::string bytes : {std::string(), std::string("garbage"), good.substr(0, 300), good + "x"}) {
    Shown s = showBytes(dir, bytes);
    EXPECT_EQ(s.code, 1);
    EXPECT_EQ(s.out, "");
    // This must stop the test: on an empty string size() - 1 wraps round to npos, which is also
    // what find returns, so the next check would pass.
    ASSERT_FALSE(s.err.empty());
    EXPECT_EQ(s.err.find('\n'), s.err.size() - 1) << s.err;
    EXPECT_NE(s.err.find("not a save record"), std::string::npos) << s.err;
  }
  Shown missing = show(dir.path() + "/nada.dat");
  EXPECT_EQ(missing.code, 1);
  EXPECT_EQ(missing.err, dir.path() + "/nada.dat: no such file\n");
  Shown directory = show(dir.path());
  EXPECT_EQ(directory.code, 1);
  EXPECT_EQ(directory.err.find('\n'), directory.err.size() - 1) << directory.err;
}

TEST(SaveShow, RunsFromTheCommandLine) {
  testsupport::TempDir dir;
  const std::string out = dir.path() + "/out.txt", err = dir.path() + "/err.txt";
  auto run = [&](const std::string& file) {
    std::string cmd = std::string("'") + LLAVERO_EXE + "' save show '" + file + "' >'" + out + "' 2>'" + err + "'";
    int status = std::system(cmd.c_str());
    // std::system returns a wait status, whose exit code is meaningful only after a normal exit. A
    // run ended by a signal gives -1, which matches neither expected code.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  };
  EXPECT_EQ(run(LLAVERO_TEST_DATA "/state/first_run.dat"), 0);
  EXPECT_EQ(readFile(out), show(LLAVERO_TEST_DATA "/state/first_run.dat").out);
  writeFile(dir.path() + "/roto.dat", "roto");
  EXPECT_EQ(run(dir.path() + "/roto.dat"), 1);
  // The shell truncates both files on every run, so the JSON of the first run cannot linger here.
  EXPECT_EQ(readFile(out), "");
  EXPECT_EQ(readFile(err), show(dir.path() + "/roto.dat").err);
}
