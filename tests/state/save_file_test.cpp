// The save file on disk: whole reads with a size cap, the atomic replace, keeping a bad file aside.
#include <gtest/gtest.h>

#include <filesystem>

#include "state/save_file.h"
#include "state_test_util.h"
#include "support/test_host.h"

using namespace statetest;
namespace fs = std::filesystem;

TEST(SaveFileOnDisk, ReadsAWholeFile) {
  testsupport::TempDir dir;
  const std::string path = dir.path() + "/datos.dat";
  std::string bytes(10000, '\0');
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7);
  writeFile(path, bytes);
  std::string out, error;
  ASSERT_EQ(state::readSaveFile(path, out, error), state::ReadResult::Ok) << error;
  EXPECT_EQ(out, bytes);
}

TEST(SaveFileOnDisk, AMissingFileOrDirectoryIsAFirstRun) {
  testsupport::TempDir dir;
  std::string out, error;
  EXPECT_EQ(state::readSaveFile(dir.path() + "/datos.dat", out, error), state::ReadResult::Missing);
  EXPECT_EQ(state::readSaveFile(dir.path() + "/no/datos.dat", out, error), state::ReadResult::Missing);
}

TEST(SaveFileOnDisk, AFileLargerThanTheCapIsNotLoaded) {
  testsupport::TempDir dir;
  const std::string path = dir.path() + "/datos.dat";
  writeFile(path, std::string(state::kMaxSaveFileBytes + 1, 'x'));
  std::string out, error;
  EXPECT_EQ(state::readSaveFile(path, out, error), state::ReadResult::Failed);
  EXPECT_NE(error.find("larger than"), std::string::npos) << error;
  writeFile(path, std::string(state::kMaxSaveFileBytes, 'x'));
  EXPECT_EQ(state::readSaveFile(path, out, error), state::ReadResult::Ok);
}

TEST(SaveFileOnDisk, AtomicWriteReplacesTheFileAndLeavesNothingElse) {
  testsupport::TempDir dir;
  const std::string path = dir.path() + "/datos.dat";
  std::string error;
  writeFile(path, std::string(5000, 'o'));
  ASSERT_TRUE(state::writeSaveFileAtomically(path, "new", error)) << error;
  EXPECT_EQ(readFile(path), "new");
  EXPECT_FALSE(exists(state::temporaryPath(path)));
  ASSERT_TRUE(state::writeSaveFileAtomically(path, "", error)) << error;
  EXPECT_EQ(readFile(path), "");
}

TEST(SaveFileOnDisk, AtomicWriteCreatesTheMissingDirectory) {
  testsupport::TempDir dir;
  const std::string path = dir.path() + "/x/y/datos.dat";
  std::string error;
  ASSERT_TRUE(state::writeSaveFileAtomically(path, "abc", error)) << error;
  EXPECT_EQ(readFile(path), "abc");
}

TEST(SaveFileOnDisk, AFailedAtomicWriteSaysWhyAndLeavesTheOldFile) {
  testsupport::TempDir dir;
  const std::string blocker = dir.path() + "/f";
  writeFile(blocker, "a file, not a directory");
  std::string error;
  EXPECT_FALSE(state::writeSaveFileAtomically(blocker + "/datos.dat", "abc", error));
  EXPECT_NE(error.find(blocker), std::string::npos) << error;
  EXPECT_EQ(error.find('\n'), std::string::npos);

  const std::string path = dir.path() + "/datos.dat";
  fs::create_directories(path + "/busy");  // rename cannot replace a non-empty directory
  error.clear();
  EXPECT_FALSE(state::writeSaveFileAtomically(path, "abc", error));
  EXPECT_NE(error.find("cannot replace"), std::string::npos) << error;
  EXPECT_FALSE(exists(state::temporaryPath(path)));
}

TEST(SaveFileOnDisk, KeepingAsideReplacesAnOlderCorruptFile) {
  testsupport::TempDir dir;
  const std::string path = dir.path() + "/datos.dat";
  writeFile(path, "new bad");
  writeFile(state::corruptPath(path), "old bad");
  std::string error;
  ASSERT_TRUE(state::keepAsideCorrupt(path, error)) << error;
  EXPECT_FALSE(exists(path));
  EXPECT_EQ(readFile(dir.path() + "/datos.dat.corrupt"), "new bad");
}
