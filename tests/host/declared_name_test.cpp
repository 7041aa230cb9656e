/*
 * Writes one small JSON text after another to the same temporary file and checks both what the
 * name lookup answers and the string it fills in. The texts pair a name at the top level with
 * decoys: nested values, a brace inside a string, a "scene" key one level down. A last call on a
 * path with no file covers the answer that carries a reason instead of a name.
 */
#include "host/loader/declared_name.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/test_host.h"

namespace {

using host::DeclaredName;

TEST(DeclaredName, IsReadFromTheTopLevelWhateverComesBeforeItAndMalformedFilesSaySo) {
  struct Case {
    const char* text;
    DeclaredName result;
    const char* name;
  } cases[] = {
      {R"({"scene": "WN1", "objects": [})", DeclaredName::Found, "WN1"},  // what follows is the loader's
      {R"( {"gravity": [0, -300], "objects": [{"id": "x", "tag": "}]{\"", "scene": "inner"}], "scene": "late"})",
       DeclaredName::Found, "late"},
      {R"({"a": {"b": [1, {"c": null}, true, -2.5e3]}, "scene": "deep"})", DeclaredName::Found, "deep"},
      {R"({"scene": "Men\u00fa \"1\"\\"})", DeclaredName::Found, "Men\xC3\xBA \"1\"\\"},
      {R"({"objects": []})", DeclaredName::Missing, ""},
      {R"({})", DeclaredName::Missing, ""},
      {R"({"scene": 5, "objects": []})", DeclaredName::Missing, ""},
      {R"(["scene", "WN1"])", DeclaredName::Missing, ""},
      {R"({"objects": [})", DeclaredName::Malformed, ""},
      {R"({"objects": [1, 2}, "scene": "x"})", DeclaredName::Malformed, ""},
      {R"({"scene" "x"})", DeclaredName::Malformed, ""},
      {R"({"scene": "unterminated)", DeclaredName::Malformed, ""},
      {R"({"a": 1 "scene": "x"})", DeclaredName::Malformed, ""},
      {"", DeclaredName::Malformed, ""},
      {"[1, 2", DeclaredName::Malformed, ""},
  };
  testsupport::TempDir dir;
  const std::string path = (std::filesystem::path(dir.path()) / "s.json").string();
  for (const Case& c : cases) {
    // The stream is a temporary, closed at the semicolon, so the text is on disk before the read;
    // opening it also truncates the previous case's text.
    std::ofstream(path, std::ios::binary) << c.text;
    std::string name;
    EXPECT_EQ(host::readDeclaredName(path, name), c.result) << c.text;
    EXPECT_EQ(name, c.name) << c.text;
  }
  std::string name;
  EXPECT_EQ(host::readDeclaredName(dir.path() + "/none.json", name), DeclaredName::Unreadable);
  EXPECT_EQ(name, "is missing");
}

}  // namespace
