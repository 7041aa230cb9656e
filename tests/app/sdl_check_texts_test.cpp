// `llavero check` on the words, run as the program runs it: measured with the window's font.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/test_host.h"

namespace {

// Builds a content folder of one scene, runs the program's check on it through the shell and
// searches the captured standard error. Its three objects are a text with no translation, one
// whose translations outgrow its box, and a bare number that must bring no finding.
TEST(CheckTexts, NamesAnUntranslatedTextAndOneThatOverflowsItsBoxAndExitsTwo) {
  testsupport::TempDir dir;
  std::filesystem::create_directories(dir.path() + "/content/scenes");
  std::ofstream(dir.path() + "/content/scenes/t.json") << R"({"scene": "t", "objects": [
    {"id": "nuevo", "ui": {"rect": [0, 0, 600, 60], "text": {"text": "Un texto sin traducir", "size": 30}}},
    {"id": "estrecho", "ui": {"rect": [0, 100, 45, 40], "text": {"text": "Sí", "size": 30}}},
    {"id": "cuenta", "ui": {"rect": [0, 200, 20, 20], "text": {"text": "35", "size": 30}}}]})";
  // Standard error goes to a file because std::system hands back only a status; the file lies
  // beside the content folder, not in it. The single quotes keep a path with spaces in one piece.
  std::string cmd = "'" LLAVERO_EXE "' check --assets '" + dir.path() + "/content' 2>'" + dir.path() + "/err.txt'";
  int status = std::system(cmd.c_str());
  // The value is a wait status, and WEXITSTATUS means something only when the process ended by
  // itself.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 2);
  std::ifstream in(dir.path() + "/err.txt");
  std::stringstream err;
  err << in.rdbuf();
  // Each finding is searched for on its own, so their order does not matter.
  for (const char* line : {
           "scenes/t.json: object 'nuevo': 'Un texto sin traducir' has no English translation\n",
           "scenes/t.json: object 'nuevo': 'Un texto sin traducir' has no Português translation\n",
           // "Sí" fits 45 pixels at size 30; "Yes" and "Sim" do not.
           "scenes/t.json: object 'estrecho': 'Yes' (English) overflows its 45x40 box at size 30\n",
           "scenes/t.json: object 'estrecho': 'Sim' (Português) overflows its 45x40 box at size 30\n",
       })
    EXPECT_NE(err.str().find(line), std::string::npos) << line << "in:\n" << err.str();
  EXPECT_EQ(err.str().find("'Sí' (Español)"), std::string::npos) << "the Spanish fits";
  EXPECT_EQ(err.str().find("'35'"), std::string::npos) << "a number set by code is neither translated nor measured";
}

}  // namespace
