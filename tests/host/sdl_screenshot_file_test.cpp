// F12's pictures land in a real `screenshots/` folder inside the save folder, in new files only.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>

#include "host/sdl/screenshot_file.h"
#include "support/files.h"
#include "support/test_host.h"

namespace {

namespace fs = std::filesystem;

// Stands in for the picture writer; fputs returns a negative number on failure, so the result says
// if the bytes were accepted.
bool png(std::FILE* file, const std::string&, std::string&) { return std::fputs("PNG", file) >= 0; }

std::set<std::string> namesIn(const fs::path& dir) {
  std::set<std::string> names;
  for (auto& e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
  return names;
}

TEST(Screenshots, ArePlacedInNewFilesOfARealFolderInsideTheSaveFolderOnly) {
  // Both saves of the dangling link case use this one time, so they want the same file name.
  const std::time_t now = 1700000000;
  struct Case {
    const char* what;
    std::function<void(const fs::path& save, const fs::path& outside)> make;
    bool saved;
  };
  const std::vector<Case> cases = {
      {"a first picture makes its folder", [](auto&, auto&) {}, true},
      {"a dangling link at the next picture's name",
       [now](const fs::path& save, const fs::path& outside) {
         // A real save tells the name this time leads to; that file then gives way to a link whose
         // target does not exist. Opening the name for writing would follow the link and create
         // planted.png in the outside folder.
         fs::create_directory(save / "screenshots");
         std::string path, error;
         ASSERT_TRUE(host::sdl::saveScreenshotFile(save.string(), now, png, path, error)) << error;
         fs::remove(path);
         fs::create_symlink(outside / "planted.png", path);
       },
       true},
      {"screenshots/ is a link",
       [](const fs::path& save, const fs::path& outside) {
         fs::create_directory_symlink(outside, save / "screenshots");
       },
       false},
      {"screenshots/ is a file",
       [](const fs::path& save, const fs::path&) { std::ofstream(save / "screenshots") << "not a folder"; }, false},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    testsupport::TempDir save, outside;
    c.make(save.path(), outside.path());
    // Taken after `make`, so only what the save itself adds outside would show.
    const auto outsideBefore = namesIn(outside.path());
    std::string path, error;
    EXPECT_EQ(host::sdl::saveScreenshotFile(save.path(), now, png, path, error), c.saved) << error;
    EXPECT_EQ(namesIn(outside.path()), outsideBefore) << "nothing written outside the save folder";
    if (c.saved) {
      EXPECT_EQ(fs::path(path).parent_path(), fs::path(save.path()) / "screenshots");
      // Checked apart from the bytes, because reading through a link could give PNG just as well.
      EXPECT_FALSE(fs::is_symlink(path));
      EXPECT_EQ(testsupport::readFile(path), "PNG");
    } else {
      EXPECT_NE(error.find("screenshots"), std::string::npos) << error;
    }
  }
}

TEST(Screenshots, NoSaveFolderOrAPictureThatCannotBeWrittenLeavesNoFile) {
  std::string path, error;
  EXPECT_FALSE(host::sdl::saveScreenshotFile("", 0, png, path, error));
  EXPECT_FALSE(error.empty());
  testsupport::TempDir save;
  auto failing = [](std::FILE*, const std::string&, std::string& e) {
    e = "no pixels";
    return false;
  };
  // Cleared so that the text checked below can only come from this call.
  error.clear();
  EXPECT_FALSE(host::sdl::saveScreenshotFile(save.path(), 0, failing, path, error));
  EXPECT_EQ(error, "no pixels");
  // The writer is handed an open file, so a failed picture has to be removed again; the folder
  // stays, and namesIn would throw without it.
  EXPECT_TRUE(namesIn(fs::path(save.path()) / "screenshots").empty());
}

}  // namespace
