/*
 * Checks how the save folder is prepared, on real files in temporary folders. One group runs
 * moveOldSaves() over a folder that holds a second "llavero" folder inside it, and compares the
 * whole tree before and after. The other runs useSaveFolder(), which takes a lock on the folder,
 * and checks that a Storage stops writing and says why when the lock or the folder cannot be had.
 * Log lines are counted too, as the player should be told once and not repeatedly.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <map>
#include <sstream>

#include "host/sdl/save_folder.h"
#include "host/services.h"
#include "host/texts/shown_texts.h"
#include "support/files.h"
#include "support/test_host.h"

namespace {

namespace fs = std::filesystem;
using Files = std::map<std::string, std::string>;  // relative path -> bytes

// Creates the folders each path needs; an empty map leaves the root untouched.
void write(const fs::path& root, const Files& files) {
  for (auto& [name, bytes] : files) {
    fs::create_directories((root / name).parent_path());
    std::ofstream(root / name, std::ios::binary) << bytes;
  }
}

// Returns the tree in the form write() takes, so the two can be compared directly. Empty folders
// do not appear in it and have to be checked separately.
Files read(const fs::path& root) {
  Files out;
  // The iterator does not enter folders that are links, so what lies behind one is not read as
  // part of the tree.
  for (auto& e : fs::recursive_directory_iterator(root))
    if (e.is_regular_file()) {
      std::ifstream in(e.path(), std::ios::binary);
      std::stringstream s;
      s << in.rdbuf();
      out[fs::relative(e.path(), root).string()] = s.str();
    }
  return out;
}

int warnings(const host::Log& log) {
  int n = 0;
  for (auto& l : log.lines()) n += l.level == host::LogLevel::Warning;
  return n;
}

TEST(SaveFolder, TheGamesOwnFilesOfTheDoubledFolderMoveUpOnceAndNothingIsLost) {
  const std::string note = std::string("llavero/") + host::sdl::kLeftBehindNote;
  // The old folder has its own flag, since a map of files cannot tell an empty folder from one
  // that is gone. It is also true when the folder never existed.
  struct Case {
    const char* what;
    Files before, after;
    bool oldFolderGone;
  } cases[] = {
      {"an old save alone moves up",
       {{"llavero/datos.dat", "old"}, {"llavero/datos.dat.corrupt", "bad"}, {"llavero/settings.ini", "s"}},
       {{"datos.dat", "old"}, {"datos.dat.corrupt", "bad"}, {"settings.ini", "s"}},
       true},
      {"a save at the new place wins and the old one stays",
       {{"datos.dat", "new"}, {"llavero/datos.dat", "old"}},
       {{"datos.dat", "new"}, {"llavero/datos.dat", "old"}, {note, ""}},
       false},
      {"a file that is not the game's stays",
       {{"llavero/datos.dat", "old"}, {"llavero/ajustes.txt", "volume"}},
       {{"datos.dat", "old"}, {"llavero/ajustes.txt", "volume"}, {note, ""}},
       false},
      {"a first start has nothing to move", {}, {}, true},
      {"screenshots move into the screenshots folder, other pictures stay",
       {{"llavero/screenshots/llavero-20240101-101010.png", "png"}, {"llavero/screenshots/a.png", "png"}},
       {{"screenshots/llavero-20240101-101010.png", "png"}, {"llavero/screenshots/a.png", "png"}, {note, ""}},
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    testsupport::TempDir dir;
    write(dir.path(), c.before);
    host::Log log;
    host::sdl::moveOldSaves(dir.path(), log);
    Files after = read(dir.path());
    // Blanked only if present, so the comparison still fails when the note is missing or not
    // expected.
    if (after.count(note)) after[note] = "";  // its words are for the player
    EXPECT_EQ(after, c.after);
    EXPECT_EQ(!fs::exists(fs::path(dir.path()) / "llavero"), c.oldFolderGone);
    EXPECT_EQ(warnings(log), c.oldFolderGone ? 0 : 1) << "what stays is named in one warning";
    // The next start changes nothing more and says nothing again.
    host::Log next;
    // Runs on the tree the first call left, note included, with a fresh log so that a repeated
    // warning would show.
    host::sdl::moveOldSaves(dir.path(), next);
    after = read(dir.path());
    if (after.count(note)) after[note] = "";
    EXPECT_EQ(after, c.after);
    EXPECT_TRUE(next.lines().empty());
  }
}

// Links could lead to files outside the game's folder, so both kinds are planted: first the
// doubled folder itself, then a single save within it.
TEST(SaveFolder, ADoubledFolderThatIsALinkOrHoldsLinksIsNeverFollowed) {
  testsupport::TempDir dir, elsewhere;
  write(elsewhere.path(), {{"datos.dat", "someone else's"}, {"notes.txt", "mine"}});
  const fs::path folder = fs::path(dir.path()) / "game";
  fs::create_directories(folder);
  // The whole doubled folder a link (to ~/Documents, say): nothing moves.
  fs::create_directory_symlink(elsewhere.path(), folder / "llavero");
  host::Log log;
  host::sdl::moveOldSaves(folder.string(), log);
  EXPECT_EQ(read(elsewhere.path()), (Files{{"datos.dat", "someone else's"}, {"notes.txt", "mine"}}));
  // symlink_status looks at the entry itself, so a link moved up here would be found even if its
  // target were gone.
  EXPECT_FALSE(fs::exists(fs::symlink_status(folder / "datos.dat")));
  // A real doubled folder whose save is a link: the link stays, and the file it names too.
  fs::remove(folder / "llavero");
  fs::create_directory(folder / "llavero");
  fs::create_symlink(fs::path(elsewhere.path()) / "datos.dat", folder / "llavero" / "datos.dat");
  // Emptied so that the lines read below come from the second run.
  log.clear();
  host::sdl::moveOldSaves(folder.string(), log);
  ASSERT_FALSE(log.lines().empty());
  EXPECT_NE(log.lines().back().text.find("still holds datos.dat:"), std::string::npos)
      << "named by its own name, not its target's: " << log.lines().back().text;
  EXPECT_EQ(testsupport::readFile(folder / "llavero" / host::sdl::kLeftBehindNote),
            "Llavero left these files here and no longer reads them: datos.dat\n");
  EXPECT_TRUE(fs::is_symlink(folder / "llavero" / "datos.dat"));
  EXPECT_FALSE(fs::exists(fs::symlink_status(folder / "datos.dat")));
  EXPECT_EQ(read(elsewhere.path()), (Files{{"datos.dat", "someone else's"}, {"notes.txt", "mine"}}));
}

// Two storages with separate locks and logs stand for two running games; the first holds its lock
// until the end of the test.
TEST(SaveFolder, ASecondGameOnTheFolderSaysSoOnceAndDoesNotSave) {
  testsupport::TempDir dir;
  host::Log log1, log2;
  host::Storage first(log1), second(log2);
  first.setDataDirectory(dir.path());
  second.setDataDirectory(dir.path());
  host::FolderLock lock1, lock2;
  host::sdl::useSaveFolder(first, dir.path(), lock1, log1);
  host::sdl::useSaveFolder(second, dir.path(), lock2, log2);
  EXPECT_TRUE(first.notSaving().empty());
  EXPECT_TRUE(log1.lines().empty());
  // A text here means saving is off, and the text is what the player is shown; the first game's is
  // empty.
  EXPECT_EQ(second.notSaving(), host::shown::kFolderInUse.text);
  ASSERT_EQ(log2.lines().size(), 1u);
  EXPECT_EQ(log2.lines()[0].level, host::LogLevel::Error);
  second.save(dir.path() + "/datos.dat", "the second game's");
  // Flushing before looking means that a write still waiting could not be missed. The second game
  // goes first, because once the first has saved, the file would exist either way.
  second.flush();
  EXPECT_FALSE(fs::exists(fs::path(dir.path()) / "datos.dat"));
  first.save(dir.path() + "/datos.dat", "the first game's");
  first.flush();
  EXPECT_TRUE(fs::exists(fs::path(dir.path()) / "datos.dat"));
}

TEST(SaveFolder, ALockThatIsNoRegularFileIsAnErrorAndTheGameDoesNotSave) {
  struct Case {
    const char* what;
    // Puts something other than a regular file where the lock belongs, before the folder is used.
    std::function<void(const fs::path&)> plant;
    const char* named;
  } cases[] = {
      {"a folder", [](const fs::path& p) { fs::create_directory(p); }, "is a folder, not a regular file"},
      {"a FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, "is a FIFO, not a regular file"},
      {"a link", [](const fs::path& p) { fs::create_symlink(p.string() + ".real", p); }, "is a link, not a regular file"},
  };
  for (const Case& c : cases) {
    testsupport::TempDir dir;
    const fs::path lock = fs::path(dir.path()) / host::kLockFile;
    c.plant(lock);
    host::Log log;
    host::Storage storage(log);
    storage.setDataDirectory(dir.path());
    host::FolderLock held;
    host::sdl::useSaveFolder(storage, dir.path(), held, log);
    EXPECT_EQ(storage.notSaving(), host::shown::kLockRefused.text) << c.what;
    ASSERT_EQ(log.lines().size(), 1u) << c.what;
    EXPECT_EQ(log.lines()[0].level, host::LogLevel::Error) << c.what;
    // rfind with position 0 matches only at the start, so the message must begin with the lock's
    // path and then say what it is.
    EXPECT_EQ(log.lines()[0].text.rfind(lock.string() + " " + c.named, 0), 0u) << log.lines()[0].text;
    storage.save(dir.path() + "/datos.dat", "not kept");
    storage.flush();
    EXPECT_FALSE(fs::exists(fs::path(dir.path()) / "datos.dat")) << c.what;
    // The planted link points to a file that does not exist, so opening the lock through it to
    // create one would leave that file behind.
    EXPECT_FALSE(fs::exists(lock.string() + ".real")) << c.what << ": the lock's link is not followed";
  }
}

/// Sets an environment variable for the life of the object ("" unsets it), then puts it back.
struct Env {
  std::string name, was;
  // Tells a variable that was unset from one set to nothing, so that each is put back as it was.
  bool had;
  Env(const char* n, const std::string& value) : name(n), had(std::getenv(n)) {
    // Copied, because the pointer from getenv may no longer hold once the variable is changed.
    if (had) was = std::getenv(n);
    if (value.empty()) ::unsetenv(n);
    else ::setenv(n, value.c_str(), 1);
  }
  ~Env() {
    if (had) ::setenv(name.c_str(), was.c_str(), 1);
    else ::unsetenv(name.c_str());
  }
};

// Makes the per-user folder impossible in two ways: a path that runs through a plain file, and a
// home folder without write permission.
TEST(SaveFolder, NoPerUserFolderMeansOneErrorAndNoSavingNotTheCurrentDirectory) {
  testsupport::TempDir dir;
  const std::string blocker = dir.path() + "/a-file", home = dir.path() + "/home";
  std::ofstream(blocker) << "where the data folder would be";
  fs::create_directory(home);
  fs::permissions(home, fs::perms::owner_read | fs::perms::owner_exec);
  struct Case {
    const char* what;
    std::string xdg, home;
    bool possible;
  } cases[] = {
      // SDL makes its folder under XDG_DATA_HOME, else under HOME/.local/share.
      {"the data home is under a file", blocker + "/share", home, true},
      {"HOME is not writable", "", home, geteuid() != 0},  // the superuser writes anywhere
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (!c.possible) continue;
    // Set anew for each case and put back at the end of the pass, in reverse order.
    Env xdg("XDG_DATA_HOME", c.xdg), homeEnv("HOME", c.home);
    host::Log log;
    host::Storage storage(log);
    host::FolderLock lock;
    // No folder is given, so the per-user one has to be found through the two variables set above.
    host::sdl::useSaveFolder(storage, "", lock, log);
    EXPECT_EQ(storage.dataDirectory(), "");
    EXPECT_FALSE(storage.notSaving().empty());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, host::LogLevel::Error);
    // The name is relative, so it is looked up in the current directory, where an empty folder
    // path could otherwise have put the lock.
    EXPECT_FALSE(fs::exists(host::kLockFile)) << "nothing in the current directory";
  }
  // Gives the owner write permission again before the temporary folder goes.
  fs::permissions(home, fs::perms::owner_all);
}

}  // namespace
