// The storage service's writer: the synced replace and its temporary files, the skip of unchanged
// bytes, the hand-over to the writer thread (latest wins), flushing, and the health reports.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <set>
#include <sstream>
#include <thread>

#include "host/files/file_replace.h"
#include "host/files/file_writer.h"
#include "host/host.h"
#include "support/files.h"
#include "support/test_host.h"

namespace fs = std::filesystem;

namespace {

using testsupport::readFile;

void writeFile(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// Lists one folder without descending, subfolders included, so comparing the whole set also
// catches a temporary file left behind.
std::set<std::string> filesIn(const std::string& dir) {
  std::set<std::string> names;
  for (auto& e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
  return names;
}

/// A stand-in for the disk work that records every write and can hold the writer inside one.
struct RecordingDisk {
  // Guards the fields below. The tests read `written` without it, which holds only after flush()
  // has returned and no write is running.
  std::mutex m;
  std::condition_variable cv;
  std::vector<std::string> written;
  // The test sets `holding` to stop the next write; the writer sets `inside` while it is stopped
  // there.
  bool holding = false, inside = false;

  // The returned function keeps a pointer to this object, so the disk must be declared before the
  // writer that uses it and so destroyed after it.
  host::FileWriter::Replace replace() {
    return [this](const std::string& path, std::string_view bytes, host::FileStamp& stamp, std::string& error) {
      std::unique_lock lock(m);
      inside = true;
      cv.notify_all();
      // Waiting gives up the mutex, which lets hold(), waitInside() and release() run while the
      // write is stopped.
      cv.wait(lock, [this] { return !holding; });
      inside = false;
      // Recorded before the real replace runs, so a write that then fails is listed too.
      written.emplace_back(bytes);
      return host::replaceFile(path, bytes, stamp, error);
    };
  }
  void hold() {
    std::lock_guard lock(m);
    holding = true;
  }
  // Call it after hold() and a save. Without the hold, a write could set and clear `inside` before
  // this thread looks, and the wait would not end.
  void waitInside() {
    std::unique_lock lock(m);
    cv.wait(lock, [this] { return inside; });
  }
  void release() {
    std::lock_guard lock(m);
    holding = false;
    cv.notify_all();
  }
};

}  // namespace

// --- The synced replace ------------------------------------------------------------------------

TEST(FileReplace, ReplacesTheFileCreatesItsDirectoryAndLeavesNothingElse) {
  // Neither x nor y exists at first. The sizes go from 5 bytes to 5000 to none, so bytes left over
  // from an earlier, longer content would show, and empty bytes must give an empty file rather
  // than no file.
  testsupport::TempDir dir;
  const std::string path = dir.path() + "/x/y/datos.dat";
  host::FileStamp stamp, now;
  std::string error;
  ASSERT_TRUE(host::replaceFile(path, "first", stamp, error)) << error;
  writeFile(path + ".other", "not ours");
  ASSERT_TRUE(host::replaceFile(path, std::string(5000, 'o'), stamp, error)) << error;
  EXPECT_EQ(readFile(path), std::string(5000, 'o'));
  ASSERT_TRUE(host::stampOf(path, now));
  EXPECT_EQ(now, stamp) << "the stamp given back is the file now on disk";
  ASSERT_TRUE(host::replaceFile(path, "", stamp, error)) << error;
  EXPECT_EQ(readFile(path), "");
  EXPECT_EQ(filesIn(dir.path() + "/x/y"), (std::set<std::string>{"datos.dat", "datos.dat.other"}));
}

// Two ways to fail: a parent that is a file, so the folder cannot be made, and a target that is
// itself a folder with something in it. The first message must name the path in the way.
TEST(FileReplace, AFailureSaysWhyInOneLineAndLeavesTheOldFileAndNoTemporary) {
  testsupport::TempDir dir;
  host::FileStamp stamp;
  std::string error;
  const std::string blocker = dir.path() + "/f";
  writeFile(blocker, "a file, not a directory");
  EXPECT_FALSE(host::replaceFile(blocker + "/datos.dat", "abc", stamp, error));
  EXPECT_NE(error.find(blocker), std::string::npos) << error;
  EXPECT_EQ(error.find('\n'), std::string::npos);

  const std::string path = dir.path() + "/datos.dat";
  fs::create_directories(path + "/busy");  // a folder is never replaced
  // Cleared so that the second check cannot pass on the first failure's text.
  error.clear();
  EXPECT_FALSE(host::replaceFile(path, "abc", stamp, error));
  EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
  EXPECT_EQ(filesIn(dir.path()), (std::set<std::string>{"datos.dat", "f"}));
}

TEST(FileReplace, WhatIsNotARegularFileAtTheTargetIsLeftInPlace) {
  struct Case {
    const char* what;
    std::function<void(const std::string& path, const std::string& outside)> make;
  };
  const std::vector<Case> cases = {
      {"a link to a file elsewhere", [](auto& p, auto& outside) { fs::create_symlink(outside, p); }},
      {"a dangling link", [](auto& p, auto&) { fs::create_symlink("nowhere", p); }},
      {"a FIFO", [](auto& p, auto&) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    testsupport::TempDir dir;
    const std::string path = dir.path() + "/settings.ini", outside = dir.path() + "/elsewhere";
    writeFile(outside, "the player's own file");
    c.make(path, outside);
    // symlink_status looks at the link itself; status would follow it and report the dangling one
    // as not found.
    const auto before = fs::symlink_status(path).type();
    host::FileStamp stamp;
    std::string error;
    EXPECT_FALSE(host::replaceFile(path, "abc", stamp, error));
    EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
    EXPECT_EQ(fs::symlink_status(path).type(), before);
    EXPECT_EQ(readFile(outside), "the player's own file");
    EXPECT_EQ(filesIn(dir.path()), (std::set<std::string>{"elsewhere", "settings.ini"}));
  }
}

TEST(FileReplace, APendingFileNotCommittedLeavesTheTargetAsItWas) {
  testsupport::TempDir dir;
  const std::string path = dir.path() + "/run.txt";
  writeFile(path, "the old recording");
  {
    // Leaving this block without commit() is the abandoned case: the destructor has to remove the
    // temporary file, and the target keeps its old bytes even while the new ones are being
    // written.
    host::PendingFile file(path);
    ASSERT_TRUE(file.ok()) << file.error();
    EXPECT_TRUE(file.write("half a new one"));
    EXPECT_EQ(readFile(path), "the old recording");
  }
  EXPECT_EQ(readFile(path), "the old recording");
  EXPECT_EQ(filesIn(dir.path()), std::set<std::string>{"run.txt"});
  host::PendingFile file(path);
  host::FileStamp stamp;
  // The && keeps commit() from running after a failed write. The object is still alive at the
  // listing below, so it is the commit, not the destructor, that must leave no temporary behind.
  ASSERT_TRUE(file.write("a whole new one") && file.commit(stamp)) << file.error();
  EXPECT_EQ(readFile(path), "a whole new one");
  EXPECT_EQ(filesIn(dir.path()), std::set<std::string>{"run.txt"});
}

TEST(FileReplace, ALinkPlantedAtTheTemporaryNameIsNeitherFollowedNorRemoved) {
  testsupport::TempDir dir;
  const std::string path = dir.path() + "/datos.dat";
  const std::string target = dir.path() + "/victim";
  writeFile(target, "precious");
  // Occupies the names of the first two attempts, so the replace can succeed only by moving on to
  // another name. Both links must outlast the replace and the cleanup, with their target
  // unchanged.
  for (int attempt : {0, 1}) fs::create_symlink(target, host::temporaryPath(path, attempt));
  host::FileStamp stamp;
  std::string error;
  ASSERT_TRUE(host::replaceFile(path, "save", stamp, error)) << error;
  EXPECT_EQ(readFile(path), "save");
  EXPECT_EQ(readFile(target), "precious");
  for (int attempt : {0, 1}) EXPECT_TRUE(fs::is_symlink(host::temporaryPath(path, attempt)));
  EXPECT_FALSE(fs::is_symlink(path));
  host::removeStaleTemporaries(path);
  for (int attempt : {0, 1}) EXPECT_TRUE(fs::is_symlink(host::temporaryPath(path, attempt)));
  EXPECT_EQ(readFile(target), "precious");
}

TEST(FileReplace, TemporariesOfGoneProcessesAreRemovedAndThoseOfLiveOnesKept) {
  testsupport::TempDir dir;
  const std::string path = dir.path() + "/datos.dat";
  // The child ends at once and waitpid reaps it; until then its number would still belong to a
  // zombie process. _exit skips the exit handlers and stream buffers copied from the test process.
  pid_t gone = fork();
  if (gone == 0) _exit(0);
  waitpid(gone, nullptr, 0);
  // Stays parked in pause() so that its number is in use during the cleanup; it is killed only
  // after removeStaleTemporaries has run.
  pid_t live = fork();
  if (live == 0) {
    pause();
    _exit(0);
  }
  const std::string base = "datos.dat.tmp.";
  struct Case {
    std::string name;
    bool kept;
  };
  const std::vector<Case> cases = {
      {base + std::to_string(gone), false},
      {base + std::to_string(gone) + ".3", false},
      {"datos.dat.tmp", false},  // an older version's single temporary
      {base + std::to_string(live), true},
      {base + std::to_string(live) + ".1", true},
      {base + "12ab", true},          // not a process number: not ours
      {base + "99999999999999999999", true},  // nor is a number no process can have
      {base + "2147483648.1", true},
      {"otro.dat.tmp.1", true},       // another file's temporary
      {"datos.dat", true},
      {"datos.dat.corrupt", true},
  };
  for (auto& c : cases) writeFile(dir.path() + "/" + c.name, "x");
  host::removeStaleTemporaries(path);
  kill(live, SIGKILL);
  waitpid(live, nullptr, 0);
  const std::set<std::string> left = filesIn(dir.path());
  for (auto& c : cases) EXPECT_EQ(left.count(c.name) == 1, c.kept) << c.name;
}

// --- The writer --------------------------------------------------------------------------------

class WriterPolicies : public testing::TestWithParam<host::WriterPolicy> {};

// The steps share one writer and build on each other, so their order matters. The expected count
// is the running total: 0, 1, 1, 2, 3, 4, 5, 5, 6, 6. In the rename step the new file holds the
// very same "dos", so comparing contents or sizes would not reveal the change.
TEST_P(WriterPolicies, UnchangedBytesAreNotWrittenUnlessTheFileOnDiskChanged) {
  testsupport::TempDir dir;
  const std::string path = dir.path() + "/datos.dat";
  host::FileWriter writer(GetParam());
  struct Step {
    const char* what;
    std::function<void()> before;
    std::string bytes;
    long writes;  // writes after the save
  };
  const std::vector<Step> steps = {
      {"bytes just read from the file are not written back",
       [&] {
         writeFile(path, "cero");
         writer.known(path, "cero");
       },
       "cero", 0},
      {"a first save of other bytes writes", [] {}, "uno", 1},
      {"the same bytes again are skipped", [] {}, "uno", 1},
      {"other bytes are written", [] {}, "dos", 2},
      {"a deleted file is written again", [&] { fs::remove(path); }, "dos", 3},
      {"a file changed by someone else is written again", [&] { writeFile(path, "ajeno, y mas largo"); }, "dos", 4},
      {"a file replaced by one of the same size is written again",
       [&] {
         writeFile(path + ".x", "dos");
         fs::rename(path + ".x", path);
       },
       "dos", 5},
      {"and after that rewrite the same bytes are skipped again", [] {}, "dos", 5},
      {"a save folder removed whole is made again with the file", [&] { fs::remove_all(dir.path()); }, "dos", 6},
      {"the same bytes are skipped once more", [] {}, "dos", 6},
  };
  for (auto& s : steps) {
    SCOPED_TRACE(s.what);
    s.before();
    writer.save(path, s.bytes);
    // Under the Thread policy save() can return before the write is done, so the count and the
    // file are checked only after the flush.
    writer.flush();
    EXPECT_EQ(writer.writes(), s.writes);
    EXPECT_EQ(readFile(path), s.bytes);
  }
}

// Reports mark changes of state, not single writes: failing gives one, failing again none, working
// again one, and a further success none. The count of 2 shows that failed tries are counted and
// that failed bytes are not remembered as written.
TEST_P(WriterPolicies, OneErrorWhenWritesStartToFailOneInfoWhenTheyWorkAgain) {
  testsupport::TempDir dir;
  const std::string blocker = dir.path() + "/bloqueo";
  const std::string path = blocker + "/datos.dat";
  host::FileWriter writer(GetParam());
  auto saveAndReport = [&](const std::string& bytes) {
    writer.save(path, bytes);
    writer.flush();
    return writer.takeReports();
  };
  writeFile(blocker, "a file where the directory should be");
  auto first = saveAndReport("a");
  ASSERT_EQ(first.size(), 1u);
  EXPECT_TRUE(first[0].failing);
  EXPECT_NE(first[0].text.find(blocker), std::string::npos) << first[0].text;
  EXPECT_TRUE(saveAndReport("a").empty()) << "the same bytes are tried again, and the failure is not logged twice";
  EXPECT_EQ(writer.writes(), 2);
  fs::remove(blocker);
  auto recovered = saveAndReport("a");
  ASSERT_EQ(recovered.size(), 1u);
  EXPECT_FALSE(recovered[0].failing);
  EXPECT_EQ(readFile(path), "a");
  EXPECT_TRUE(saveAndReport("b").empty());
}

// Runs each WriterPolicies test once per policy, with the policy's name in the test's name.
INSTANTIATE_TEST_SUITE_P(Both, WriterPolicies, testing::Values(host::WriterPolicy::Inline, host::WriterPolicy::Thread),
                         [](const testing::TestParamInfo<host::WriterPolicy>& p) {
                           return p.param == host::WriterPolicy::Inline ? std::string("Inline") : std::string("Thread");
                         });

// With "1" stopped inside the disk, "2", "3" and "4" each take the place of the bytes waiting
// before them, and the second "4" adds nothing, so the disk sees "1" and then "4".
TEST(FileWriter, TheThreadWritesTheNewestBytesAndDropsOlderOnesNotYetStarted) {
  testsupport::TempDir dir;
  const std::string path = dir.path() + "/datos.dat";
  RecordingDisk disk;
  host::FileWriter writer(host::WriterPolicy::Thread, disk.replace());
  disk.hold();
  writer.save(path, "1");
  disk.waitInside();  // the writer is busy with "1"; the game goes on handing over
  for (const char* b : {"2", "3", "4"}) writer.save(path, b);
  writer.save(path, "4");
  disk.release();
  writer.flush();
  EXPECT_EQ(disk.written, (std::vector<std::string>{"1", "4"}));
  EXPECT_EQ(readFile(path), "4");

  disk.hold();
  writer.save(path, "5");
  disk.waitInside();
  writer.save(path, "5");  // the write of these very bytes is under way: nothing more to do
  disk.release();
  writer.flush();
  EXPECT_EQ(disk.written, (std::vector<std::string>{"1", "4", "5"}));
}

TEST(FileWriter, SaveReturnsWhileTheDiskIsBusyAndTheEndWritesWhatIsPending) {
  testsupport::TempDir dir;
  const std::string path = dir.path() + "/datos.dat";
  RecordingDisk disk;
  {
    host::FileWriter writer(host::WriterPolicy::Thread, disk.replace());
    disk.hold();
    writer.save(path, "viejo");
    disk.waitInside();
    writer.save(path, "ultimo");  // returns at once although the disk is held
    // The recording disk stops ahead of the real replace, so no file can exist yet.
    EXPECT_FALSE(fs::exists(path));
    // The hold must be lifted before the block ends: the writer's destructor waits for its thread,
    // which would otherwise stay stopped inside the disk.
    std::thread releaser([&] { disk.release(); });
    releaser.join();
  }  // the writer's end waits for the pending bytes
  EXPECT_EQ(readFile(path), "ultimo");
}

// Nothing here calls flush(); the host's destructor must do it. `lines` is declared outside the
// block because the sink still adds to it during that destruction. The good save logs nothing, the
// blocked one a single error.
TEST(Storage, TheHostsEndFlushesTheThreadAndLogsThroughTheHostsLog) {
  testsupport::TempDir dir;
  const std::string blocked = dir.path() + "/f";
  writeFile(blocked, "a file, not a directory");
  host::Registry registry;
  std::vector<host::Log::Line> lines;
  {
    host::Host h(registry);
    h.log().setSink([&](const host::Log::Line& l) { lines.push_back(l); });
    h.storage().useWriter(std::make_unique<host::FileWriter>(host::WriterPolicy::Thread));
    h.storage().save(dir.path() + "/datos.dat", "kept");
    h.storage().save(blocked + "/datos.dat", "lost");
  }
  EXPECT_EQ(readFile(dir.path() + "/datos.dat"), "kept");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].level, host::LogLevel::Error);
}
