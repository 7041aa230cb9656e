// `--watch` on the command line: a headless run and `check` follow edits made while they run.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <nlohmann/json.hpp>

#include "app/child.h"
#include "support/content_folder.h"
#include "support/test_host.h"

namespace {

using testsupport::Child;

namespace fs = std::filesystem;

/// The shipped sample scene with `more` added to its objects.
std::string sample(const std::string& more) {
  // The offset 12 is the length of `"objects": [`, so `more` lands just inside the bracket, ahead
  // of the scene's own objects. It must therefore end with a comma; an empty `more` gives the
  // shipped text unchanged.
  std::string text = testsupport::readFile(fs::path(LLAVERO_SOURCE_ASSETS) / "scenes" / "sample.json");
  return text.insert(text.find("\"objects\": [") + 12, more);
}

TEST(Watch, AHeadlessRunKeepsToTheClockAndEndsWithTheContentEditedWhileItRan) {
  testsupport::TempDir dir;
  fs::path root = fs::path(dir.path()) / "content";
  testsupport::copyContent(root, {"scenes", "prefabs", "layers.json"});
  // The script waits for an object that only the edit below adds, which keeps the run going until
  // the reload has happened.
  testsupport::writeContent(dir.path(), "script.txt", "0 await added.shown true 60\n");
  Child run(dir.path(), {"--headless", "--scene", "sample", "--script", dir.path() + "/script.txt", "--watch",
                         "--verbose", "--assets", root.string(), "--data-dir", dir.path(), "--dump-objects"});
  // Editing before the watch has begun could make the change part of the first load, and no reload
  // would be reported.
  ASSERT_TRUE(run.saysOnErr("info: watching " + root.string())) << run.err();
  testsupport::writeContent(root, "scenes/sample.json", sample(R"({ "id": "added", "position": [7, 8] },)"));
  ASSERT_EQ(run.wait(), 0) << run.err();
  EXPECT_NE(run.err().find("info: reloaded scenes/sample.json\n"), std::string::npos) << run.err();

  auto objects = nlohmann::json::parse(run.out());
  // With no match this gives a null value, whose subscripts are null too, so the comparison below
  // fails instead of throwing.
  auto byId = [&](const std::string& id) {
    for (auto& o : objects)
      if (o["id"] == id) return o;
    return nlohmann::json();
  };
  EXPECT_EQ(byId("added")["position"][0], 7);
  EXPECT_TRUE(byId("crate").is_object());
}

TEST(Watch, CheckPrintsTheContentsCheckAfterEachChange) {
  testsupport::TempDir dir;
  fs::path root = fs::path(dir.path()) / "content";
  testsupport::copyContent(root, {"scenes", "prefabs", "layers.json"});
  Child check(dir.path(), {"check", "--watch", "--assets", root.string()});
  // Counts the passed checks in all the output so far; searching on from `at + 1` counts each line
  // once.
  auto oks = [&] {
    std::string out = check.out();
    size_t n = 0;
    for (size_t at = out.find("content ok: "); at != std::string::npos; at = out.find("content ok: ", at + 1))
      ++n;
    return n;
  };
  // The first check has to pass on the unbroken scene before the edit, so that the count starts
  // from one.
  ASSERT_TRUE(Child::until([&] { return oks() == 1; })) << check.out() << check.err();
  testsupport::writeContent(root, "scenes/sample.json",
                            sample(R"({ "id": "x", "behaviours": [ { "class": "Nadie" } ] },)"));
  EXPECT_TRUE(check.saysOnErr("object 'x': unknown behaviour class 'Nadie'")) << check.err();
  // Putting the shipped scene back takes the count from 1 to 2, which also shows that the broken
  // scene added no pass.
  testsupport::writeContent(root, "scenes/sample.json", sample(""));
  EXPECT_TRUE(Child::until([&] { return oks() == 2; })) << check.out();
  EXPECT_NE(check.out().find("changed: scenes/sample.json\n"), std::string::npos);
  EXPECT_EQ(check.wait(true), 0) << "the last check passed";
}

TEST(Watch, ALayersFileReplacedByAFifoIsNamedAndCheckingGoesOn) {
  testsupport::TempDir dir;
  fs::path root = fs::path(dir.path()) / "content";
  testsupport::copyContent(root, {"scenes", "prefabs", "layers.json"});
  const std::string layers = testsupport::readFile(root / "layers.json");
  Child check(dir.path(), {"check", "--watch", "--assets", root.string()});
  ASSERT_TRUE(Child::until([&] { return check.out().find("content ok: ") != std::string::npos; })) << check.err();
  // Made outside the watched folder and then renamed over the file, so the path is never missing
  // in between.
  const fs::path fifo = fs::path(dir.path()) / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  fs::rename(fifo, root / "layers.json");
  EXPECT_TRUE(check.saysOnErr("layers.json is a FIFO, not a regular file")) << check.err();
  EXPECT_EQ(check.err().find("unknown layer"), std::string::npos) << "the scenes' layers are not checked against nothing";
  // Opening a FIFO for writing can block until something reads it, so it goes before the file is
  // written again.
  fs::remove(root / "layers.json");
  testsupport::writeContent(root, "layers.json", layers);
  EXPECT_TRUE(Child::until([&] {
    std::string out = check.out();
    // The first and last matches differ only once there are two passes; with one, or none, they
    // are equal.
    return out.find("content ok: ") != out.rfind("content ok: ");
  })) << check.out();
  EXPECT_EQ(check.wait(true), 0) << "the last check passed";
  // A check without --watch names it and ends at once.
  ASSERT_EQ(::mkfifo((root / "prefabs" / "pause.json.tmp").c_str(), 0644), 0);
  fs::rename(root / "prefabs" / "pause.json.tmp", root / "prefabs" / "pause.json");
  Child once(dir.path(), {"check", "--assets", root.string()});
  // The layers file is good again by now, so the failure comes from the prefab.
  EXPECT_EQ(once.wait(), 2);
  EXPECT_NE(once.err().find("prefabs/pause.json is a FIFO, not a regular file"), std::string::npos) << once.err();
}

}  // namespace
