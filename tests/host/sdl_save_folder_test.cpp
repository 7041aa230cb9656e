#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "host/sdl/save_folder.h"
#include "host/services.h"
#include "support/test_host.h"

namespace {

namespace fs = std::filesystem;
using Files = std::map<std::string, std::string>;  // relative path -> bytes

void write(const fs::path& root, const Files& files) {
  for (auto& [name, bytes] : files) {
    fs::create_directories((root / name).parent_path());
    std::ofstream(root / name, std::ios::binary) << bytes;
  }
}

Files read(const fs::path& root) {
  Files out;
  for (auto& e : fs::recursive_directory_iterator(root))
    if (e.is_regular_file()) {
      std::ifstream in(e.path(), std::ios::binary);
      std::stringstream s;
      s << in.rdbuf();
      out[fs::relative(e.path(), root).string()] = s.str();
    }
  return out;
}

TEST(SaveFolder, SavesOfTheDoubledFolderMoveUpOnceAndNothingIsLost) {
  struct Case {
    const char* what;
    Files before, after;
    bool oldFolderGone;
  } cases[] = {
      {"an old save alone moves up",
       {{"llavero/datos.dat", "old"}, {"llavero/datos.dat.corrupt", "bad"}},
       {{"datos.dat", "old"}, {"datos.dat.corrupt", "bad"}}, true},
      {"a save at the new place wins and the old one stays",
       {{"datos.dat", "new"}, {"llavero/datos.dat", "old"}},
       {{"datos.dat", "new"}, {"llavero/datos.dat", "old"}}, false},
      {"the other files still move beside a newer save",
       {{"datos.dat", "new"}, {"llavero/datos.dat", "old"}, {"llavero/ajustes.txt", "volume"}},
       {{"datos.dat", "new"}, {"llavero/datos.dat", "old"}, {"ajustes.txt", "volume"}}, false},
      {"a first start has nothing to move", {}, {}, true},
      {"a folder inside the old one is left alone",
       {{"llavero/screenshots/a.png", "png"}},
       {{"llavero/screenshots/a.png", "png"}}, false},
  };
  for (const auto& c : cases) {
    testsupport::TempDir dir;
    write(dir.path(), c.before);
    host::Log log;
    host::sdl::moveOldSaves(dir.path(), log);
    EXPECT_EQ(read(dir.path()), c.after) << c.what;
    EXPECT_EQ(!fs::exists(fs::path(dir.path()) / "llavero"), c.oldFolderGone) << c.what;
    // Running again (the next start) changes nothing more.
    host::sdl::moveOldSaves(dir.path(), log);
    EXPECT_EQ(read(dir.path()), c.after) << c.what;
  }
}

}  // namespace
