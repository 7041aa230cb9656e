// The save file on disk: whole reads with a size cap, an unreadable file told from a missing one, keeping
// a bad file aside.
#include <gtest/gtest.h>

#include <filesystem>

#include "state/save_file.h"
#include "state_test_util.h"
#include "support/test_host.h"

namespace {

using testsupport::exists;
using testsupport::readFile;
using testsupport::writeFile;

namespace fs = std::filesystem;

TEST(SaveFileOnDisk, ReadsAWholeFile) {
  testsupport::TempDir dir;
  const std::string path = dir.path() + "/datos.dat";
  std::string bytes(10000, '\0');
  // Because 7 is odd, i * 7 modulo 256 runs through all 256 byte values in each block of 256. Zero
  // bytes and line ends are therefore included, and a read that treats the file as text would
  // show.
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
  // Here the parent directory is absent too, which must give the same result as an absent file.
  EXPECT_EQ(state::readSaveFile(dir.path() + "/no/datos.dat", out, error), state::ReadResult::Missing);
}

TEST(SaveFileOnDisk, AFileLargerThanTheCapIsNotLoaded) {
  testsupport::TempDir dir;
  const std::string path = dir.path() + "/datos.dat";
  writeFile(path, std::string(state::kMaxSaveFileBytes + 1, 'x'));
  std::string out, error;
  EXPECT_EQ(state::readSaveFile(path, out, error), state::ReadResult::TooLarge);
  EXPECT_NE(error.find("larger than"), std::string::npos) << error;
  // The cap is inclusive: a file of exactly kMaxSaveFileBytes loads, and one byte more is refused.
  writeFile(path, std::string(state::kMaxSaveFileBytes, 'x'));
  EXPECT_EQ(state::readSaveFile(path, out, error), state::ReadResult::Ok);
}

TEST(SaveFileOnDisk, AFileThatCannotBeReadIsNotTakenForAMissingOne) {
  testsupport::TempDir dir;
  const std::string path = dir.path() + "/datos.dat";
  // A directory fails to read for every user, whereas removed permissions would not stop root.
  fs::create_directory(path);  // open succeeds, every read fails
  std::string out, error;
  EXPECT_EQ(state::readSaveFile(path, out, error), state::ReadResult::Unreadable);
  EXPECT_NE(error.find(path), std::string::npos) << error;
}

TEST(SaveFileOnDisk, KeepingAsideNeverReplacesAnEarlierKeptFile) {
  testsupport::TempDir dir;
  const std::string path = dir.path() + "/datos.dat";
  struct Case {
    std::vector<std::string> keptBefore;  // suffixes already there
    std::string keptAs;
  };
  // The first free name wins, counting up from the plain suffix. With .corrupt and .corrupt.2
  // taken, the gap at .corrupt.1 is filled.
  const std::vector<Case> cases = {
      {{}, ".corrupt"},
      {{".corrupt"}, ".corrupt.1"},
      {{".corrupt", ".corrupt.1"}, ".corrupt.2"},
      {{".corrupt", ".corrupt.2"}, ".corrupt.1"},
      {{".corrupt.1"}, ".corrupt"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.keptAs);
    // All cases share one directory, so files kept by the previous case have to go first or they
    // would occupy names.
    for (auto& e : fs::directory_iterator(dir.path())) fs::remove(e.path());
    // The content includes the suffix, so an overwritten or swapped older file is noticed below.
    for (auto& k : c.keptBefore) writeFile(path + k, "older " + k);
    writeFile(path, "new bad");
    std::string keptAs, error;
    ASSERT_TRUE(state::keepAsideCorrupt(path, keptAs, error)) << error;
    EXPECT_EQ(keptAs, path + c.keptAs);
    EXPECT_FALSE(exists(path));
    EXPECT_EQ(readFile(keptAs), "new bad");
    for (auto& k : c.keptBefore) EXPECT_EQ(readFile(path + k), "older " + k);
  }
}

}  // namespace
