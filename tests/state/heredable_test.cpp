// The game-state store in the headless host: creation rules, Cargar and Guardar, the save
// file on disk, and the safety of the file (atomic replace, unreadable files, failing writes).
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <functional>

#include <filesystem>
#include <set>

#include "host/files/file_replace.h"
#include "state/heredable.h"
#include "state/nrbf.h"
#include "state/save_file.h"
#include "state_test_util.h"
#include "support/test_host.h"

namespace fs = std::filesystem;

namespace {

using testsupport::distinctRecord;
using testsupport::exists;
using testsupport::expectSameRecord;
using testsupport::hex;
using testsupport::readFile;
using testsupport::TestWorld;
using testsupport::writeFile;

namespace nb = testsupport::nb;

// The same path the store builds as rutaArchivo, so a test can plant a save file before any
// Heredable exists to ask.
std::string savePath(const std::string& dir) { return dir + "/datos.dat"; }

/// Adds an object carrying a Heredable to the scene being built.
Heredable& addState(TestWorld& w, const std::string& id = "estado") { return w.object(id).add<Heredable>(); }

/// Starts a world whose live state is read from `dir`: one scene with a game-state object.
Heredable& start(TestWorld& w, const std::string& dir) {
  // Has to come before enter(): the store reads its file in its creation hook, which runs inside
  // enter(). A test that plants a file must likewise write it before calling start().
  w.host.storage().setDataDirectory(dir);
  Heredable& h = addState(w);
  w.enter();
  return h;
}

// Maps a member name in the save file to the registered field name. Two pairs differ in the case
// of a letter; the others are spelled alike, so they pass through unchanged.
std::string fieldName(std::string_view member) {
  if (member == "QP") return "Qp";
  if (member == "velV") return "VelV";
  return std::string(member);
}

/// Sets every saved field through the registry's field list, by name.
void setFields(const host::Registry& registry, Heredable& h, const DatosAGuardar& d) {
  // Writing by field name instead of by C++ member means a field registered under a wrong name or
  // address shows up as a mismatch when the record is read back.
  const host::ClassInfo& info = registry.get("Heredable");
  for (const auto& m : state::saveMembers()) {
    const host::FieldInfo* f = info.field(fieldName(m.name));
    // A failed ASSERT leaves this helper, not the calling test, which then goes on with the
    // remaining fields unset.
    ASSERT_NE(f, nullptr) << m.name;
    // An untyped pointer into h. The casts below hold only while the registered type agrees with
    // the member's type, which IsRegisteredWithEveryFieldInDeclarationOrder checks.
    void* a = f->address(h);
    switch (m.type) {
      case state::MemberType::Int32: *static_cast<int*>(a) = d.*m.i; break;
      case state::MemberType::Boolean: *static_cast<bool*>(a) = d.*m.b; break;
      case state::MemberType::Single: *static_cast<float*>(a) = d.*m.f; break;
      // The record's string is optional and the field is a plain string, so d must hold a value
      // here; a null Gnivel cannot be passed through this helper.
      case state::MemberType::String: *static_cast<std::string*>(a) = *(d.*m.s); break;
    }
  }
}

// Uses EXPECT because ASSERT cannot be used in a function that returns a value. After a failed
// decode the caller still gets a record, so a second mismatch may follow the first.
DatosAGuardar fileRecord(const std::string& path) {
  DatosAGuardar d;
  std::string error;
  EXPECT_TRUE(state::decode(readFile(path), d, &error)) << error;
  return d;
}

// Lists every entry, directories included. Comparing the whole set catches a leftover under any
// name, not just the expected temporary one.
std::set<std::string> filesIn(const std::string& dir) {
  std::set<std::string> names;
  for (auto& e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
  return names;
}

int countLines(const host::Log& log, host::LogLevel level) {
  int n = 0;
  for (auto& l : log.lines()) n += l.level == level;
  return n;
}

/// Records what the game state looked like from its own creation hook.
struct Sonda : host::Behaviour {
  // The starting values mean "no live state seen": -1 can be told apart from the default 5 and
  // from the counts the tests use.
  bool sawLive = false;
  int vidas = -1;
  void onCreate() override {
    sawLive = Heredable::heredable.alive();
    if (sawLive) vidas = Heredable::heredable->vidas;
  }
};

}  // namespace

// --- Creation and first run -------------------------------------------------------------------------

TEST(Heredable, FirstRunTakesTheDefaultsAndWritesNothing) {
  TestWorld w;
  Heredable& h = start(w, w.dir.path());
  EXPECT_EQ(Heredable::heredable.get(), &h);
  EXPECT_EQ(h.rutaArchivo, w.dir.path() + "/datos.dat");
  EXPECT_EQ(h.vidas, 5);
  EXPECT_EQ(h.VelV, 35.0f);
  EXPECT_EQ(h.Gnivel, "RLogonim1");
  EXPECT_TRUE(h.act && h.anuncios && h.p2 && h.sonido);
  // The record covers the 43 saved fields. puntuacion2 to puntuacion8 are not in it, so they are
  // checked one by one below.
  expectSameRecord(DatosAGuardar{}, h.toRecord());
  for (float p : {h.puntuacion2, h.puntuacion3, h.puntuacion4, h.puntuacion5, h.puntuacion6, h.puntuacion7, h.puntuacion8})
    EXPECT_EQ(p, 0.0f);
  EXPECT_FALSE(exists(h.rutaArchivo)) << "the file is first created by the next Guardar";
  EXPECT_TRUE(w.host.log().lines().empty()) << "a first run is normal and logs nothing";
}

TEST(Heredable, FirstRunSetsEverySavedFieldWhateverTheSceneGaveIt) {
  TestWorld w;
  w.host.storage().setDataDirectory(w.dir.path());
  Heredable& h = addState(w);
  // Values set before enter() stand for those a scene file would give; the creation hook then
  // replaces the saved ones even though there is no file to load.
  h.vidas = 9;
  h.Gnivel = "otra";
  h.puntuacion2 = 4;  // not a saved field: Cargar leaves it alone
  w.enter();
  expectSameRecord(DatosAGuardar{}, h.toRecord());
  EXPECT_EQ(h.puntuacion2, 4.0f);
}

TEST(Heredable, TheLiveInstanceIsKeptAcrossSceneLoads) {
  TestWorld w;
  Heredable& h = start(w, w.dir.path());
  // Never written to the file, so this value can survive the scene change only if the very same
  // instance does.
  h.puntuacion2 = 2;
  ASSERT_EQ(w.host.kept().size(), 1u);
  EXPECT_EQ(w.host.kept()[0].get(), &h.object());
  w.host.enter(w.host.newScene("siguiente"));
  w.frames(2);
  ASSERT_TRUE(Heredable::heredable.alive());
  EXPECT_EQ(Heredable::heredable.get(), &h);
  EXPECT_EQ(h.puntuacion2, 2.0f);
  EXPECT_EQ(w.host.gameState(), &h);
}

TEST(Heredable, RunsItsCreationHookBeforeEveryOtherBehaviourOfItsScene) {
  TestWorld w;
  DatosAGuardar saved;
  // Neither the default 5 nor the probe's -1, so reading 3 proves the file was already loaded when
  // the probe's hook ran.
  saved.vidas = 3;
  writeFile(savePath(w.dir.path()), state::encode(saved));
  w.host.storage().setDataDirectory(w.dir.path());
  Sonda& sonda = w.object("sonda").add<Sonda>();  // earlier in file order than the state
  addState(w);
  w.enter();
  EXPECT_TRUE(sonda.sawLive);
  EXPECT_EQ(sonda.vidas, 3);
}

TEST(Heredable, ALiveReferenceFromAnEndedHostCountsAsEmpty) {
  {
    // The inner scope ends the first host while the static reference lives on; it must then read
    // as empty instead of pointing at a destroyed object.
    TestWorld w;
    start(w, w.dir.path());
    ASSERT_TRUE(Heredable::heredable.alive());
  }
  EXPECT_FALSE(Heredable::heredable.alive());
  TestWorld w2;
  Heredable& h = start(w2, w2.dir.path());
  EXPECT_EQ(Heredable::heredable.get(), &h);
  // Had the old reference still counted as live, this new store would have taken itself for a copy
  // and destroyed itself.
  EXPECT_FALSE(h.object().destroyed());
}

TEST(Heredable, ACopyInALaterSceneDestroysItselfAndTheLiveOneKeepsUnsavedValues) {
  TestWorld w;
  Heredable& live = start(w, w.dir.path());
  // Three values tell the sources apart: 2 is in the file, 1 is only in memory, and 5 would be a
  // fresh default. A copy that reloaded the file into the live state would bring back 2.
  live.vidas = 2;
  live.Guardar();
  live.vidas = 1;  // not saved
  live.puntuacion2 = 3;
  live.Gnivel = "WN1";

  auto next = w.host.newScene("WN1");
  Heredable& copy = next->create("estado").add<Heredable>();
  Sonda& sonda = next->create("sonda").add<Sonda>();
  w.host.enter(std::move(next));

  // Checked before a frame has run: the copy is already marked destroyed when enter() returns.
  EXPECT_TRUE(copy.object().destroyed());
  EXPECT_EQ(Heredable::heredable.get(), &live);
  EXPECT_EQ(sonda.vidas, 1) << "the scene's behaviours see the live instance, not the copy";
  w.frames(2);
  EXPECT_EQ(Heredable::heredable.get(), &live);
  EXPECT_EQ(live.vidas, 1);
  EXPECT_EQ(live.puntuacion2, 3.0f);
  EXPECT_EQ(live.Gnivel, "WN1");
  EXPECT_EQ(fileRecord(live.rutaArchivo).vidas, 2) << "the copy writes nothing";
  EXPECT_EQ(w.host.gameState(), &live);
}

TEST(Heredable, ACopyLoadedFromASceneFileDestroysItself) {
  TestWorld w;
  w.registry.add<Sonda>("Sonda");
  w.host.storage().setDataDirectory(w.dir.path());
  const std::string scene = R"({"scene": "%", "objects": [
      {"id": "sonda", "behaviours": [{"class": "Sonda"}]},
      {"id": "estado", "behaviours": [{"class": "Heredable"}]}]})";
  // Copies the template and puts the scene name in place of its one '%', so both scenes hold the
  // same objects, each with its own Heredable.
  auto named = [&](const std::string& n) { return std::string(scene).replace(scene.find('%'), 1, n); };
  w.sceneTexts({{"RLogonim1", named("RLogonim1")}, {"WN1", named("WN1")}});
  ASSERT_TRUE(w.host.loadNow("RLogonim1"));
  ASSERT_TRUE(Heredable::heredable.alive());
  Heredable* live = Heredable::heredable.get();
  live->puntuacion2 = 5;
  live->vidas = 4;
  // load() is followed by frames before the new scene is checked, unlike loadNow() above, whose
  // result is used at once.
  w.host.scenes().load("WN1");
  w.frames(2);
  EXPECT_EQ(w.host.scenes().current(), "WN1");
  EXPECT_EQ(Heredable::heredable.get(), live);
  EXPECT_EQ(live->puntuacion2, 5.0f);
  EXPECT_EQ(live->vidas, 4);
  EXPECT_EQ(w.host.find("estado"), &live->object()) << "only the kept object answers to the id";
  EXPECT_EQ(w.host.kept().size(), 1u);
  Sonda* sonda = w.host.find("sonda")->find<Sonda>();
  ASSERT_NE(sonda, nullptr);
  // No Guardar was called, so 4 exists only in the live instance; a store created anew for this
  // scene would have shown 5.
  EXPECT_EQ(sonda->vidas, 4);
}

// --- Guardar and Cargar -----------------------------------------------------------------------------

TEST(Heredable, TheFirstGuardarWritesTheDefaultsWithWhatChanged) {
  TestWorld w;
  Heredable& h = start(w, w.dir.path());
  h.poss = 2;
  h.Guardar();
  DatosAGuardar want;
  want.poss = 2;
  // Comparing bytes checks the layout as well as the values, and hex keeps a failure readable.
  EXPECT_EQ(hex(readFile(h.rutaArchivo)), hex(state::encode(want)));
}

TEST(Heredable, ASaveAndAFreshStartGiveBackAll43FieldsBitForBit) {
  testsupport::TempDir dir;
  const DatosAGuardar want = distinctRecord();
  {
    TestWorld first;  // one program run; it ends before the next starts
    Heredable& h = start(first, dir.path());
    setFields(first.registry, h, want);
    // These fields are outside the record. They are given values here so that the zeros after the
    // restart show they did not reach the file.
    h.puntuacion2 = 9;
    h.puntuacion3 = h.puntuacion8 = 1;
    h.Guardar();
  }
  TestWorld second;
  Heredable& again = start(second, dir.path());
  EXPECT_EQ(Heredable::heredable.get(), &again);
  expectSameRecord(want, again.toRecord());
  EXPECT_EQ(again.puntuacion2, 0.0f);
  EXPECT_EQ(again.puntuacion3, 0.0f);
  EXPECT_EQ(again.puntuacion8, 0.0f);
  EXPECT_TRUE(second.host.log().lines().empty());
}

TEST(Heredable, EveryGuardarWritesTheWholeCurrentState) {
  TestWorld w;
  Heredable& h = start(w, w.dir.path());
  for (int i = 0; i < 5; ++i) {
    h.fuerza = i;
    // Lengths 0, 60, 120, 180 and 240. From 128 on, the format's string length prefix takes two
    // bytes instead of one, so both forms get written.
    h.Gnivel = std::string(static_cast<size_t>(i) * 60, 'n');
    h.Guardar();
    EXPECT_EQ(hex(readFile(h.rutaArchivo)), hex(state::encode(h.toRecord())));
  }
}

TEST(Heredable, SavingTheStateJustLoadedWritesNothingUntilItChanges) {
  TestWorld w;
  // The planted file is in the store's own layout, which matters: after loading another writer's
  // layout, the first Guardar does write, as LoadsAFileFromAnotherMsNrbfWriter shows.
  writeFile(savePath(w.dir.path()), state::encode(distinctRecord()));
  Heredable& h = start(w, w.dir.path());
  for (int i = 0; i < 5; ++i) h.Guardar();
  EXPECT_EQ(w.host.storage().writes(), 0);
  h.vidas = 9;
  h.Guardar();
  h.Guardar();
  // Of the seven calls only the first after the change reaches the disk; the one after it finds
  // nothing new.
  EXPECT_EQ(w.host.storage().writes(), 1);
  EXPECT_EQ(fileRecord(h.rutaArchivo).vidas, 9);
}

TEST(Heredable, AGuardarLeavesNoTemporaryFile) {
  TestWorld w;
  Heredable& h = start(w, w.dir.path());
  for (int i = 0; i < 3; ++i) h.Guardar();
  EXPECT_EQ(filesIn(w.dir.path()), std::set<std::string>{"datos.dat"});
}

TEST(Heredable, AStaleTemporaryFileFromAKilledWriteIsOverwritten) {
  TestWorld w;
  // Planted under the name the writer itself uses, so the leftover must neither be loaded as a
  // save nor get in the way of the next one.
  writeFile(host::temporaryPath(savePath(w.dir.path())), "half a record");
  Heredable& h = start(w, w.dir.path());
  h.Guardar();
  EXPECT_EQ(filesIn(w.dir.path()), std::set<std::string>{"datos.dat"});
  expectSameRecord(h.toRecord(), fileRecord(h.rutaArchivo));
}

TEST(Heredable, ASaveFileDeletedWhileRunningIsWrittenAgainWhole) {
  TestWorld w;
  Heredable& h = start(w, w.dir.path());
  h.vidas = 3;
  h.Guardar();
  fs::remove(h.rutaArchivo);
  DatosAGuardar before = h.toRecord();
  // A frame without the file must not reset or reload the live state.
  w.frames(1);
  expectSameRecord(before, h.toRecord());
  // Only clock changes, but the new file must also carry vidas 3 from the earlier save: each write
  // is the full record, not a difference.
  h.clock = 4;
  h.Guardar();
  EXPECT_EQ(hex(readFile(h.rutaArchivo)), hex(state::encode(h.toRecord())));
  EXPECT_EQ(h.vidas, 3);
}

TEST(Heredable, ANullGnivelInTheFileResumesTheFirstScene) {
  TestWorld w;
  DatosAGuardar saved = distinctRecord();
  // A null string is valid in the format, so this is not damage: the scene name falls back to its
  // default, the other fields keep their loaded values and nothing is logged.
  saved.Gnivel = std::nullopt;
  writeFile(savePath(w.dir.path()), state::encode(saved));
  Heredable& h = start(w, w.dir.path());
  EXPECT_EQ(h.Gnivel, "RLogonim1");
  EXPECT_EQ(h.vidas, saved.vidas);
  EXPECT_TRUE(w.host.log().lines().empty());
}

TEST(Heredable, LoadsAFileFromAnotherMsNrbfWriter) {
  TestWorld w;
  DatosAGuardar saved = distinctRecord();
  auto ms = nb::members(saved);
  // Reversed order, an unknown member and a missing one together show that members are matched by
  // name: the extra one is ignored and the absent velV takes its default, 35.
  std::reverse(ms.begin(), ms.end());
  ms.push_back(nb::intM("puntuacionExtra", 3));
  nb::erase(ms, "velV");
  writeFile(savePath(w.dir.path()), nb::stream(ms, "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null"));
  Heredable& h = start(w, w.dir.path());
  DatosAGuardar want = saved;
  want.velV = 35;
  expectSameRecord(want, h.toRecord());
  h.Guardar();
  EXPECT_EQ(hex(readFile(h.rutaArchivo)), hex(state::encode(want))) << "the next save is in our own layout";
}

// --- Unreadable files (defaults, one warning, the file kept as datos.dat.corrupt) ----------

struct Damaged {
  // The label doubles as the test's name, so labels must stay distinct once their punctuation is
  // turned into underscores.
  std::string what;
  std::string bytes;
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of Damaged. It prints
// the label instead of a dump of the object's bytes.
void PrintTo(const Damaged& d, std::ostream* os) { *os << d.what; }

std::vector<Damaged> damagedFiles() {
  const std::string good = state::encode(distinctRecord());
  std::vector<Damaged> r;
  r.push_back({"empty", ""});
  // The literal is split because E and F are hex digits and would otherwise be read as part of the
  // \x escape.
  r.push_back({"garbage", "\x7F" "ELF not a save at all"});
  r.push_back({"wrong record type", "\x05" + good.substr(1)});
  {
    std::string b = good;
    // Overwrites the four-byte member count in place, giving 42 where the record has 43, with the
    // length of the file unchanged. The offset is tied to the layout encode() writes and must move
    // with it.
    b.replace(104, 4, nb::i32(42));
    r.push_back({"wrong member count", b});
  }
  // Byte 22 is the library name's length: 17 bytes of header, one of record type and four of id
  // come before it. The five bytes put there decode to 4 x 7 + 3 = 31 one bits, or 2147483647, far
  // beyond the end of the file.
  r.push_back({"huge length prefix", good.substr(0, 22) + "\xFF\xFF\xFF\xFF\x07" + good.substr(23)});
  r.push_back({"another class name", nb::stream(nb::members(distinctRecord()), state::kLibraryName, "", "Inventario")});
  // A well-formed stream whose root is a string, so it parses but holds no record to load.
  r.push_back({"another object", nb::header() + nb::objectString(1, "RLogonim1") + nb::messageEnd()});
  // 16 and 17 fall just inside and just at the end of the header. The last cut drops only the
  // final end marker: even with all the values present, the file counts as damaged.
  for (size_t n : {1ul, 16ul, 17ul, 100ul, good.size() / 2, good.size() - 1})
    r.push_back({"cut at " + std::to_string(n), good.substr(0, n)});
  return r;
}

class HeredableUnreadable : public testing::TestWithParam<Damaged> {};

TEST_P(HeredableUnreadable, TakesTheDefaultsWarnsOnceAndKeepsTheFile) {
  TestWorld w;
  const std::string path = savePath(w.dir.path());
  writeFile(path, GetParam().bytes);
  // Takes the first kept-aside name, which forces the new file on to datos.dat.corrupt.1.
  writeFile(state::corruptPath(path), "an older unreadable file");
  Heredable& h = start(w, w.dir.path());

  expectSameRecord(DatosAGuardar{}, h.toRecord());
  EXPECT_EQ(Heredable::heredable.get(), &h);
  ASSERT_EQ(w.host.log().lines().size(), 1u);
  const auto& line = w.host.log().lines()[0];
  EXPECT_EQ(line.level, host::LogLevel::Warning);
  EXPECT_NE(line.text.find("datos.dat.corrupt.1"), std::string::npos) << line.text;
  // The damaged file is moved, not copied, which leaves the path free for the next Guardar.
  EXPECT_FALSE(exists(path));
  EXPECT_EQ(readFile(state::corruptPath(path)), "an older unreadable file") << "an earlier kept file is never replaced";
  EXPECT_EQ(readFile(state::corruptPath(path, 1)), GetParam().bytes);

  h.Guardar();
  expectSameRecord(DatosAGuardar{}, fileRecord(path));
  EXPECT_EQ(readFile(state::corruptPath(path, 1)), GetParam().bytes) << "Guardar does not destroy the kept file";
}

INSTANTIATE_TEST_SUITE_P(Table, HeredableUnreadable, testing::ValuesIn(damagedFiles()),
                         [](const testing::TestParamInfo<Damaged>& info) {
                           std::string n;
                           // GoogleTest allows only letters, digits and underscores in these
                           // names, so "cut at 17" becomes cut_at_17. The cast is needed because
                           // isalnum is undefined for negative char values.
                           for (char c : info.param.what) n += std::isalnum(uint8_t(c)) ? c : '_';
                           return n;
                         });

TEST(Heredable, AFileCutAtAnyByteGivesTheDefaultsAndIsKept) {
  const std::string good = state::encode(distinctRecord());
  // Starts at 0, the empty file, and stops one byte short of the whole record. Each pass has its
  // own world and directory, so the kept file always gets the first, unnumbered name.
  for (size_t n = 0; n < good.size(); ++n) {
    SCOPED_TRACE(n);
    TestWorld w;
    const std::string path = savePath(w.dir.path());
    writeFile(path, good.substr(0, n));
    Heredable& h = start(w, w.dir.path());
    expectSameRecord(DatosAGuardar{}, h.toRecord());
    EXPECT_EQ(countLines(w.host.log(), host::LogLevel::Warning), 1);
    EXPECT_EQ(readFile(state::corruptPath(path)), good.substr(0, n));
  }
}

TEST(Heredable, ACopyLeavesAnUnreadableFileToTheLiveInstance) {
  TestWorld w;
  Heredable& live = start(w, w.dir.path());
  live.vidas = 4;
  // Broken after the live instance has loaded. The copy must leave without reading the file; had
  // it tried, there would be a warning and a file set aside.
  writeFile(live.rutaArchivo, "broken by something else");
  auto next = w.host.newScene("b");
  next->create("estado").add<Heredable>();
  w.host.enter(std::move(next));
  EXPECT_EQ(live.vidas, 4);
  EXPECT_TRUE(w.host.log().lines().empty());
  EXPECT_FALSE(exists(state::corruptPath(live.rutaArchivo)));
  // The live instance did not fail to load, so it still may save, and it replaces the broken
  // content. A failed read at the start would have turned saving off.
  live.Guardar();
  expectSameRecord(live.toRecord(), fileRecord(live.rutaArchivo));
}

// --- Files that cannot be read at all (not damage: left in place, one error, never overwritten) ----

TEST(Heredable, AFileThatCannotBeReadIsLeftInPlaceAndNeverOverwritten) {
  struct Case {
    const char* what;
    std::function<void(const std::string& path)> make;
    std::function<bool()> possible;
  };
  const std::vector<Case> cases = {
      {"an I/O error (a directory at the path)", [](const std::string& p) { fs::create_directory(p); },
       [] { return true; }},
      // Opening a FIFO for reading waits for a writer: the start would never end.
      {"a FIFO at the path", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); },
       [] { return true; }},
      {"a link at the path",
       [](const std::string& p) {
         // The target is a perfectly good save, so what is refused here is the link itself, not
         // its content.
         writeFile(p + ".elsewhere", state::encode(distinctRecord()));
         fs::create_symlink(p + ".elsewhere", p);
       },
       [] { return true; }},
      {"permission denied",
       [](const std::string& p) {
         writeFile(p, state::encode(distinctRecord()));
         fs::permissions(p, fs::perms::none);
       },
       [] { return geteuid() != 0; }},  // the superuser reads every file
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (!c.possible()) continue;
    TestWorld w;
    const std::string path = savePath(w.dir.path());
    c.make(path);
    // symlink_status describes the link, not its target, so a link replaced by a regular file
    // would be noticed below.
    const auto before = fs::symlink_status(path);
    Heredable& h = start(w, w.dir.path());
    expectSameRecord(DatosAGuardar{}, h.toRecord());
    ASSERT_EQ(w.host.log().lines().size(), 1u);
    EXPECT_EQ(w.host.log().lines()[0].level, host::LogLevel::Error);
    EXPECT_NE(w.host.log().lines()[0].text.find("without saving"), std::string::npos) << w.host.log().lines()[0].text;
    // A changed value gives Guardar something to write, so an untouched path means it refused, not
    // that it had nothing to do.
    h.vidas = 1;
    h.Guardar();
    w.frames(3);
    EXPECT_EQ(fs::symlink_status(path).type(), before.type());
    EXPECT_EQ(fs::symlink_status(path).permissions(), before.permissions());
    std::set<std::string> files = filesIn(w.dir.path());
    files.erase("datos.dat.elsewhere");
    EXPECT_EQ(files, std::set<std::string>{"datos.dat"}) << "nothing kept aside, nothing written";
    if (fs::exists(path + ".elsewhere")) expectSameRecord(distinctRecord(), fileRecord(path + ".elsewhere"));
    // Gives the owner access again after the permission case. A link is left out because
    // fs::permissions follows it and would change the target.
    if (!fs::is_symlink(path)) fs::permissions(path, fs::perms::owner_all);
  }
}

TEST(Heredable, ADamagedFileWithNoFreeNameToGoAsideIsLeftInPlaceAndNotOverwritten) {
  TestWorld w;
  const std::string path = savePath(w.dir.path());
  // Fills all the names the store tries: number 0 is plain datos.dat.corrupt, then .1 to .999. The
  // search stops there, so .1000 must not appear at the end.
  for (int n = 0; n < 1000; ++n) writeFile(state::corruptPath(path, n), "kept earlier");
  writeFile(path, "damaged, and nowhere to keep it");
  Heredable& h = start(w, w.dir.path());
  expectSameRecord(DatosAGuardar{}, h.toRecord());
  ASSERT_EQ(w.host.log().lines().size(), 1u);
  EXPECT_NE(w.host.log().lines()[0].text.find("does not save"), std::string::npos) << w.host.log().lines()[0].text;
  h.vidas = 1;
  h.Guardar();
  w.frames(3);
  EXPECT_EQ(readFile(path), "damaged, and nowhere to keep it");
  EXPECT_FALSE(exists(state::corruptPath(path, 1000)));
}

// --- Failing writes (the game goes on; one error when it starts, one info when it recovers) -

TEST(Heredable, AFailingWriteLogsOneErrorKeepsTheStateAndRecovers) {
  TestWorld w;
  const std::string blocker = w.dir.path() + "/bloqueo";
  writeFile(blocker, "a file where the data directory should be");
  // The data directory would lie beneath a regular file, so creating it fails for every user, the
  // superuser included.
  Heredable& h = start(w, blocker + "/datos");
  h.vidas = 2;
  DatosAGuardar before = h.toRecord();
  for (int i = 0; i < 10; ++i) {
    h.Guardar();
    w.frames(1);
  }
  expectSameRecord(before, h.toRecord());
  EXPECT_EQ(countLines(w.host.log(), host::LogLevel::Error), 1);
  EXPECT_EQ(countLines(w.host.log(), host::LogLevel::Info), 0);

  fs::remove(blocker);  // the next Guardar creates the directory and succeeds
  // The first call succeeds and logs the recovery; the second must not log it again.
  h.Guardar();
  h.Guardar();
  EXPECT_EQ(countLines(w.host.log(), host::LogLevel::Info), 1);
  expectSameRecord(before, fileRecord(h.rutaArchivo));
  EXPECT_EQ(filesIn(blocker + "/datos"), std::set<std::string>{"datos.dat"});

  fs::remove_all(blocker);
  writeFile(blocker, "blocked again");
  // The state has not changed since the last good save, so the error depends on Guardar noticing
  // that its file is gone and trying to write again.
  h.Guardar();
  h.Guardar();
  EXPECT_EQ(countLines(w.host.log(), host::LogLevel::Error), 2) << "a new failure after a recovery is logged again";
}

TEST(Heredable, AMissingDataDirectoryIsCreated) {
  TestWorld w;
  Heredable& h = start(w, w.dir.path() + "/a/b/c");
  h.Guardar();
  expectSameRecord(h.toRecord(), fileRecord(w.dir.path() + "/a/b/c/datos.dat"));
  EXPECT_TRUE(w.host.log().lines().empty());
}

TEST(Heredable, AReplaceThatFailsLeavesTheOldFileAndNoTemporary) {
  TestWorld w;
  Heredable& h = start(w, w.dir.path());
  fs::create_directory(h.rutaArchivo);  // a directory in the way of the rename
  // With an entry inside, the directory cannot be cleared away by a plain remove either, so the
  // replace has no way to succeed.
  fs::create_directory(h.rutaArchivo + "/x");
  h.Guardar();
  EXPECT_EQ(countLines(w.host.log(), host::LogLevel::Error), 1);
  // The failed write has to clean up after itself; otherwise each failure would leave a partial
  // save beside the real path.
  EXPECT_FALSE(exists(host::temporaryPath(h.rutaArchivo)));
  EXPECT_TRUE(fs::is_directory(h.rutaArchivo));
}

// --- Registration -----------------------------------------------------------------------------------

TEST(Heredable, IsRegisteredWithEveryFieldInDeclarationOrder) {
  TestWorld w;
  const host::ClassInfo& info = w.registry.get("Heredable");
  EXPECT_TRUE(info.createFirst);
  EXPECT_TRUE(info.gameState);
  std::vector<std::string> names;
  for (auto& f : info.fields) names.push_back(f.name);
  // 50 names: the 43 saved fields plus puntuacion2 to puntuacion8. A new field must be added here
  // at its declared place.
  const std::vector<std::string> want = {
      "final", "Qp", "pn", "poss", "fuerza", "vidas", "clock", "clock1", "clock2", "clock3", "clock4", "clock5",
      "clock6", "act", "act2", "m", "Gnivel", "video", "VelV", "anuncios", "puerta1", "puerta2", "puntuacion1",
      "puntuacion2", "puntuacion3", "puntuacion4", "puntuacion5", "puntuacion6", "puntuacion7", "puntuacion8",
      "nm", "T1", "C2", "reinicio1", "reinicio2", "reinicio3", "reinicio4", "reinicio5", "reinicio6",
      "reinicio7", "reinicio8", "reinicio9", "cero", "T2", "NR2", "p2", "primera", "punto", "cont", "sonido"};
  EXPECT_EQ(names, want);
  for (const auto& m : state::saveMembers()) {
    const host::FieldInfo* f = info.field(fieldName(m.name));
    ASSERT_NE(f, nullptr) << m.name;
    // Strings are registered as scene names, not as plain text. Being the last branch, it would
    // also take in any member type added later, so a new type needs its own case.
    host::FieldType t = m.type == state::MemberType::Int32     ? host::FieldType::Int
                        : m.type == state::MemberType::Boolean ? host::FieldType::Bool
                        : m.type == state::MemberType::Single  ? host::FieldType::Float
                                                               : host::FieldType::SceneName;
    EXPECT_EQ(f->type, t) << m.name;
  }
}
