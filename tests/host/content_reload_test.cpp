// A watched content folder: edits reach the running scene, broken ones are shown and survived.
#include "host/loader/content_reload.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <thread>

#include "support/content_folder.h"
#include "support/files.h"
#include "support/test_host.h"

namespace {

namespace fs = std::filesystem;
using host::ContentWatch;

/// The scene the tests edit: a crate that falls to the ground, a sign standing still, and `more`.
std::string watched(float signX = 5, const std::string& more = "") {
  // `more` goes straight after the last object, so it must bring its own leading comma. The sign
  // has neither body nor behaviour: nothing but an edit of signX moves it, which sets it apart
  // from the crate that physics moves.
  return R"({ "scene": "watched", "gravity": [0, -300], "objects": [
    { "id": "estado", "behaviours": [ { "class": "Heredable" } ] },
    { "id": "ground", "layer": "Ground", "position": [0, -4], "colliders": [ { "box": [80, 8] } ] },
    { "id": "crate", "position": [-10, 30], "body": { "type": "dynamic" }, "colliders": [ { "box": [6, 6] } ] },
    { "id": "sign", "position": [)" +
         std::to_string(signX) + R"(, 0] })" + more + "\n] }\n";
}

/// The shipped scenes, prefabs and layers in a folder of their own, plus the watched scene,
/// running in a host that follows the folder.
class Reload : public testing::TestWithParam<ContentWatch::Backend> {
 protected:
  // The watched scene is written before the folder is opened, so that the index already knows it
  // when loadNow asks for it by name. The follower is in place before the scene is entered, and
  // the tests then edit this copy, not the shipped content.
  void SetUp() override {
    testsupport::copyContent(root, {"scenes", "prefabs", "layers.json"});
    write("scenes/watched.json", watched());
    std::vector<std::string> problems;
    host::Assets assets = host::Assets::open(root.string(), problems);
    ASSERT_TRUE(problems.empty()) << problems[0];
    reload.emplace(w.host, assets, GetParam());
    ASSERT_TRUE(w.host.loadNow("watched"));
  }

  void write(const std::string& file, const std::string& text) { testsupport::writeContent(root, file, text); }

  /// Plays frames, taking in the folder's changes before each, until `done` holds (false after a
  /// generous while: the folder's events come in their own time).
  bool until(const std::function<bool()>& done) {
    // The limit is in real time, not in frames, because file events arrive by the wall clock; the
    // short sleep below keeps the loop from spinning while it waits.
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < end) {
      // A fresh value for each pass: `changes` is overwritten only when update reports something,
      // so quiet passes leave the last news for the test to read.
      host::ContentChanges c;
      if (reload->update(c)) changes = c;
      w.frames(1);
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
  }

  // The order of these members matters. `root` is built from w.dir, so `w` must come first, and as
  // members are destroyed in reverse, `reload` goes before the host it was given.
  testsupport::TestWorld w;
  fs::path root = fs::path(w.dir.path()) / "content";
  std::optional<host::ContentReload> reload;
  host::ContentChanges changes;  ///< the last update that had any
};

TEST_P(Reload, AnEditRebuildsTheSceneKeepingPositionsTheGameMovedAndTheGameState) {
  w.frames(90);  // the crate falls onto the ground
  // The crate starts at 30 in the file. Resting below 10, it is far enough from there that a
  // rebuild which put it back would miss the 0.5 tolerance used after the edit.
  const float fallen = w.obj("crate").position().y;
  ASSERT_LT(fallen, 10);
  Heredable& estado = w.estado();
  estado.vidas = 3;

  write("scenes/watched.json", watched(20, R"(, { "id": "added", "position": [1, 2] })"));
  // "added" is in the edited text alone, so finding it proves that the rebuild has happened and
  // the checks below look at the new scene.
  ASSERT_TRUE(until([&] { return w.find("added") != nullptr; }));
  EXPECT_NEAR(w.obj("crate").position().y, fallen, 0.5f) << "kept where the game moved it";
  EXPECT_FLOAT_EQ(w.obj("sign").position().x, 20) << "moved by the edit";
  // Compares addresses: the very same behaviour object must live through the rebuild, not a new
  // one with its values copied over.
  EXPECT_EQ(&w.estado(), &estado);
  EXPECT_EQ(w.estado().vidas, 3);
  EXPECT_TRUE(reload->errors().empty());
  EXPECT_TRUE(w.host.log().contains(host::LogLevel::Info, "reloaded scenes/watched.json"));
  w.sinErrores();
}

TEST_P(Reload, TheCharacterAndTheGameStateKeepWhatTheLevelsStartWouldReset) {
  ASSERT_TRUE(w.host.loadNow("Bosque"));
  const float entry = w.obj("player").position().x;
  w.host.input().keyDown(host::Key::D);
  w.seconds(1);
  w.host.input().keyUp(host::Key::D);
  // Time to come to rest after the key is released, so that the position noted next is not one the
  // character is still leaving.
  w.frames(30);
  const host::Vec3 walked = w.obj("player").position();
  // More than 5 from the entry, against a tolerance of 1 after the reload, so a character sent
  // back to the level's start cannot pass.
  ASSERT_GT(walked.x, entry + 5);
  w.estado().fuerza = 7;  // the character's start sets it to 0

  std::string level = testsupport::readFile(root / "scenes" / "Bosque.json");
  // The text searched for is 12 characters long, so the new object lands just after the bracket
  // that opens the list. It ends in a comma because other objects follow it, and the search relies
  // on the file being spelled with one space after the colon.
  write("scenes/Bosque.json", level.insert(level.find("\"objects\": [") + 12, R"({ "id": "added" },)"));
  ASSERT_TRUE(until([&] { return w.find("added") != nullptr; }));
  EXPECT_NEAR(w.obj("player").position().x, walked.x, 1);
  EXPECT_NEAR(w.obj("player").position().y, walked.y, 1);
  EXPECT_EQ(w.estado().fuerza, 7);
}

TEST_P(Reload, ABrokenEditKeepsTheLastGoodSceneAndIsShownInTheCheckWordsUntilFixed) {
  // The first case cuts the last three characters, a space, the closing brace and the newline,
  // which leaves the outer object open. The others are valid JSON that fails later, on a class, a
  // required field, a reference, a layer and a prefab; each names object 'x', which must never
  // appear in the scene.
  struct Case {
    std::string text, error;
  } cases[] = {
      {watched().substr(0, watched().size() - 3), "not valid JSON"},
      {watched(5, R"(, { "id": "x", "behaviours": [ { "class": "Nadie" } ] })"),
       "object 'x': unknown behaviour class 'Nadie'"},
      {watched(5, R"(, { "id": "x", "colliders": [ { "circle": 1, "trigger": true } ], "behaviours": [ { "class": "Ac_BF" } ] })"),
       "object 'x': behaviour Ac_BF: field 'Des': required, but left unset"},
      {watched(5, R"(, { "id": "x", "colliders": [ { "circle": 1, "trigger": true } ], "behaviours": [ { "class": "Ac_BF", "fields": { "Des": "#nadie" } } ] })"),
       "object 'x': behaviour Ac_BF: field 'Des': no object '#nadie' in this scene"},
      {watched(5, R"(, { "id": "x", "layer": "Nope" })"), "object 'x': unknown layer \"Nope\""},
      {watched(5, R"(, { "id": "x", "prefab": "nada" })"),
       "object 'x': no prefab 'nada' in prefabs/"},
  };
  int fixes = 0;
  for (auto& c : cases) {
    SCOPED_TRACE(c.error);
    // Taken before the broken text is written: an equal count afterwards shows that no scene was
    // entered again, not even the same one.
    const long entered = w.host.scenesEntered();
    write("scenes/watched.json", c.text);
    ASSERT_TRUE(until([&] { return !reload->errors().empty(); }));
    // The errors are handed over twice, as news in the update and as a standing list in the
    // follower; both must agree.
    ASSERT_EQ(changes.errors, reload->errors());
    // The file, then its line and column, then what is wrong.
    EXPECT_EQ(changes.errors[0].rfind("scenes/watched.json:", 0), 0u) << changes.errors[0];
    EXPECT_NE(changes.errors[0].find(": " + c.error), std::string::npos) << changes.errors[0];
    EXPECT_TRUE(w.host.log().contains(host::LogLevel::Error, changes.errors[0]));
    w.frames(10);  // the last good version plays on
    EXPECT_EQ(w.host.scenesEntered(), entered);
    EXPECT_EQ(w.escena(), "watched");
    EXPECT_EQ(w.find("x"), nullptr);

    // A new name for each round. The object of the previous fix stays in the scene while the next
    // broken edit is refused, so a repeated name would be found at once, before the new fix had
    // been read.
    std::string fixed = "fixed" + std::to_string(++fixes);
    write("scenes/watched.json", watched(5, R"(, { "id": ")" + fixed + R"(" })"));
    ASSERT_TRUE(until([&] { return w.find(fixed) != nullptr; }));
    // The fix must empty both the standing list and the one in the last update.
    EXPECT_TRUE(reload->errors().empty());
    EXPECT_TRUE(changes.errors.empty()) << "the overlay is cleared";
  }
}

TEST_P(Reload, OnlyWhatTheRunningSceneUsesRebuildsItWhileArtAndSoundsAreHandedOn) {
  // The prefab is written before the scene that names it, so no pass can meet the scene while its
  // prefab is still absent. Its child is then found as "p.one": the instance's id, a dot and the
  // child's own id.
  write("prefabs/watched_part.json", R"({ "id": "part", "children": [ { "id": "one" } ] })");
  write("scenes/watched.json", watched(5, R"(, { "id": "p", "prefab": "watched_part" })"));
  ASSERT_TRUE(until([&] { return w.find("p.one") != nullptr; }));

  write("prefabs/watched_part.json", R"({ "id": "part", "children": [ { "id": "two" } ] })");
  ASSERT_TRUE(until([&] { return w.find("p.two") != nullptr; })) << "a prefab the scene uses";

  // Counted after the two rebuilds above, so that the four writes that follow must add nothing to
  // it.
  const long entered = w.host.scenesEntered();
  write("prefabs/otro.json", R"({ "id": "otro" })");
  write("scenes/otra.json", testsupport::escenaVacia("otra"));
  write("sprites/ch9/nuevo.svg", "<svg xmlns='http://www.w3.org/2000/svg' width='4' height='4'/>");
  write("sounds/nuevo.wav", "RIFF");
  // The files may arrive spread over several updates, and `changes` holds just the last of them,
  // so the names are gathered here. The condition runs after each frame and may insert the same
  // names again, which a set absorbs.
  std::set<std::string> sprites, sounds;
  ASSERT_TRUE(until([&] {
    sprites.insert(changes.sprites.begin(), changes.sprites.end());
    sounds.insert(changes.sounds.begin(), changes.sounds.end());
    return sprites.count("ch9/nuevo") && sounds.count("nuevo") &&
           w.host.log().contains(host::LogLevel::Info, "prefabs/otro.json changed") &&
           w.host.log().contains(host::LogLevel::Info, "scenes/otra.json changed");
  }));
  // Checked once all four files have been reported; before that, an equal count could just mean
  // that the changes had not been seen yet.
  EXPECT_EQ(w.host.scenesEntered(), entered);
  EXPECT_TRUE(w.host.scenes().known("otra")) << "a new scene file is indexed";
}

INSTANTIATE_TEST_SUITE_P(Backends, Reload,
                         testing::Values(ContentWatch::Backend::Native, ContentWatch::Backend::Polling),
                         [](const auto& info) {
                           // Names the runs after their backend in place of the default index;
                           // gtest accepts only letters, digits and underscores here.
                           return info.param == ContentWatch::Backend::Native ? "Native" : "Polling";
                         });

TEST(ContentWatch, TheNativeWatchIsUsedOnLinuxAndSeesFilesInFoldersMadeAfterItStarted) {
  testsupport::TempDir dir;
  ContentWatch watch(dir.path());
#if defined(__linux__)
  EXPECT_TRUE(watch.native());
#endif
  // Both folders are made after the watch began, one inside the other, so neither was there to be
  // watched at the start.
  fs::create_directories(fs::path(dir.path()) / "sprites" / "nueva");
  std::set<std::string> seen;
  // Gathers reports until the file turns up or 30 s pass. Asking for the changes may use them up,
  // so all are kept in `seen`, whichever file is being waited for.
  auto sees = [&](const std::string& file) {
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < end) {
      auto c = watch.changes();
      seen.insert(c.begin(), c.end());
      if (seen.count(file)) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  };
  // The folder's own watch may start after the file is written: the file is still reported.
  std::ofstream(fs::path(dir.path()) / "sprites" / "nueva" / "a.svg") << "<svg/>";
  EXPECT_TRUE(sees("sprites/nueva/a.svg"));
  // Without this the report of the file's creation would still be in the set and would answer for
  // its removal.
  seen.clear();
  fs::remove(fs::path(dir.path()) / "sprites" / "nueva" / "a.svg");
  EXPECT_TRUE(sees("sprites/nueva/a.svg")) << "a removed file";
}

class FolderWatch : public testing::TestWithParam<ContentWatch::Backend> {};

// The watched folder itself removed and a copy put back, moved away and back, or replaced by a link
// to a copy: the watch says so once each way and sees a later edit in what is there now.
TEST_P(FolderWatch, NeverGoesDeafWhenTheFolderIsReplacedMovedOrRemoved) {
  struct Case {
    const char* what;
    // `away` takes the folder from its path and `back` fills that path again. A rename brings back
    // the same directory, a copy puts a new one under the old name, and the link leads to a
    // directory that lies elsewhere, so a watch tied to the first directory would miss later edits
    // in two of the three cases.
    std::function<void(const fs::path& root, const fs::path& aside)> away, back;
  } cases[] = {
      {"removed and a copy put back",
       [](const fs::path& root, const fs::path& aside) {
         fs::copy(root, aside, fs::copy_options::recursive);
         fs::remove_all(root);
       },
       [](const fs::path& root, const fs::path& aside) { fs::copy(aside, root, fs::copy_options::recursive); }},
      {"moved away and back", [](const fs::path& root, const fs::path& aside) { fs::rename(root, aside); },
       [](const fs::path& root, const fs::path& aside) { fs::rename(aside, root); }},
      {"replaced by a link to a copy",
       [](const fs::path& root, const fs::path& aside) {
         fs::copy(root, aside, fs::copy_options::recursive);
         fs::remove_all(root);
       },
       [](const fs::path& root, const fs::path& aside) { fs::create_directory_symlink(aside, root); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testsupport::TempDir dir;
    // `aside` lies next to the watched folder, not in it, so making the copy there is no change to
    // the watched content.
    const fs::path root = fs::path(dir.path()) / "content", aside = fs::path(dir.path()) / "aside";
    testsupport::writeContent(root, "scenes/a.json", "{}");
    ContentWatch watch(root.string(), GetParam());
    std::vector<std::string> said;
    std::set<std::string> seen;
    // The condition is tested before each poll, and notices are added to `said` in the order they
    // come. A count that must equal 1 or 2 therefore also fails, by running out of time, if one
    // pass brings too many.
    auto until = [&](const std::function<bool()>& done) {
      for (auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30); !done();) {
        if (std::chrono::steady_clock::now() > end) return false;
        auto changed = watch.changes();
        seen.insert(changed.begin(), changed.end());
        for (auto& n : watch.notices()) said.push_back(n);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      }
      return true;
    };
    c.away(root, aside);
    ASSERT_TRUE(until([&] { return said.size() == 1; }));
    EXPECT_EQ(said[0], "the content folder " + root.string() + " is gone (moved or removed); watching for it to come back");
    // The folder returns only after its loss has been announced, so the swap cannot be over before
    // the watch has noticed it.
    c.back(root, aside);
    ASSERT_TRUE(until([&] { return said.size() == 2; }));
    const std::string again = "the content folder " + root.string() + " is there again: watching it";
    // On its return the polling backend adds its name to the notice, and the native one must not:
    // that would mean it had fallen back to polling.
    EXPECT_EQ(said[1], GetParam() == ContentWatch::Backend::Native ? again : again + " (polling)");
    seen.clear();
    // A file that did not exist before, so a report of it can come only from this write. In the
    // link case the write goes through the link into `aside`, and the watch has to follow it
    // there.
    testsupport::writeContent(root, "scenes/b.json", "{}");
    EXPECT_TRUE(until([&] { return seen.count("scenes/b.json") > 0; })) << "a later edit is seen";
    EXPECT_EQ(said.size(), 2u) << "each said once";
  }
}

INSTANTIATE_TEST_SUITE_P(Backends, FolderWatch,
                         testing::Values(ContentWatch::Backend::Native, ContentWatch::Backend::Polling),
                         [](const auto& info) {
                           return info.param == ContentWatch::Backend::Native ? "Native" : "Polling";
                         });

}  // namespace

// The box over the game shows the first few errors: the running scene's own come first.
TEST(RunningSceneFirst, TheRunningScenesErrorsLeadThenItsFilesThenTheRest) {
  // The two hud.json errors share file, line and message and differ only in the scene named in
  // brackets, so the order has to look at the instance too and not just at the path in front.
  std::vector<std::string> errors = {
      "scenes/a.json:3:4: object 'x': no prefab 'nada' in prefabs/",
      "layers.json: must be a list of at most 32 layer names",
      "prefabs/hud.json:2:9 (instance 'hud' in scenes/a.json): object 'hud.v': unknown key 'q'",
      "scenes/b.json:5:1: object 'x': no prefab 'nada' in prefabs/",
      "prefabs/hud.json:2:9 (instance 'hud' in scenes/b.json): object 'hud.v': unknown key 'q'",
      "scenes/b.json:9:1: object 'y': unknown key 'z'",
      "the content lacks the scene 'inicio'",
  };
  // With b running, its own two errors and the hud instance inside it come first. Then come
  // layers.json and the hud instance in a, whose files b also uses, and last a.json and the line
  // that names no file. Within each group the incoming order is kept.
  host::runningSceneFirst(errors, "scenes/b.json", {"scenes/b.json", "layers.json", "prefabs/hud.json"});
  EXPECT_EQ(errors, (std::vector<std::string>{
                        "scenes/b.json:5:1: object 'x': no prefab 'nada' in prefabs/",
                        "prefabs/hud.json:2:9 (instance 'hud' in scenes/b.json): object 'hud.v': unknown key 'q'",
                        "scenes/b.json:9:1: object 'y': unknown key 'z'",
                        "layers.json: must be a list of at most 32 layer names",
                        "prefabs/hud.json:2:9 (instance 'hud' in scenes/a.json): object 'hud.v': unknown key 'q'",
                        "scenes/a.json:3:4: object 'x': no prefab 'nada' in prefabs/",
                        "the content lacks the scene 'inicio'",
                    }));
}
