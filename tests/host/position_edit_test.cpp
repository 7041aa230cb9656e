/*
 * Checks that moving an object rewrites its position in the scene's text and nothing else. The
 * first test calls writePosition on strings, which edits the text in place and hands back the old
 * value's spelling. The second goes through PositionEdits, which writes the file itself and keeps
 * the moves for undo. Undo must give back the exact bytes, so whole texts are compared, not parsed
 * values.
 */
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>

#include "host/loader/content_files.h"
#include "host/files/file_replace.h"
#include "host/loader/position_edit.h"
#include "support/test_host.h"

namespace {

std::string scene(const std::string& objects) { return "{\"scene\": \"s\", \"objects\": [" + objects + "]}"; }

}  // namespace

// Only the position's value changes; every other byte, spacing and number spelling included, stays.
TEST(PositionEdit, OnlyTheObjectsPositionChangesInTheText) {
  // Each row holds the text before, the text after moving 'a', and the old value exactly as it was
  // spelled. An empty old value means the object had no position, so the key is put in ahead of
  // its id.
  const std::vector<std::array<std::string, 3>> cases = {
      {scene(R"({"id": "a", "position": [ 1.50,  2 ], "tag": "x"}, {"id": "b", "position": [1, 2]})"),
       scene(R"({"id": "a", "position": [12.5, -4], "tag": "x"}, {"id": "b", "position": [1, 2]})"), "[ 1.50,  2 ]"},
      {scene("{\"id\": \"b\"}, {\"id\": \"a\",\n   \"position\": [\n    3,\n    4,\n    5\n   ]\n}"),
       scene("{\"id\": \"b\"}, {\"id\": \"a\",\n   \"position\": [12.5, -4]\n}"), "[\n    3,\n    4,\n    5\n   ]"},
      {scene(R"({"id": "a", "tag": "x"})"), scene(R"({"position": [12.5, -4], "id": "a", "tag": "x"})"), ""},
      {scene(R"({"id": "p", "children": [{"id": "a", "position": [0, 0]}]})"),
       scene(R"({"id": "p", "children": [{"id": "a", "position": [12.5, -4]}]})"), "[0, 0]"},
  };
  for (auto& [text, moved, before] : cases) {
    std::string edited = text, was, why;
    ASSERT_TRUE(host::writePosition(edited, "a", {12.5f, -4, 0}, was, why)) << why;
    EXPECT_EQ(edited, moved);
    EXPECT_EQ(was, before);
  }
  std::string text = scene(R"({"id": "a"})"), was, why;
  // An id that is not found must leave the text alone and say why.
  EXPECT_FALSE(host::writePosition(text, "hud.vidas", {1, 2, 0}, was, why));
  EXPECT_EQ(why, "no object 'hud.vidas' in this file");
  EXPECT_EQ(text, scene(R"({"id": "a"})"));
}

// A shipped level: one object moved and put back, through the file, leaves it as it was, byte for byte.
TEST(PositionEdit, MovesAreWrittenThroughTheFileAndUndoneLastFirst) {
  testsupport::TempDir dir;
  const std::string path = dir.path() + "/Bosque.json";
  std::string original, why;
  ASSERT_TRUE(host::readContentFile(std::string(LLAVERO_SOURCE_ASSETS) + "/scenes/Bosque.json", host::ContentKind::Scene,
                                    original, why));
  // The temporary stream closes at the end of the statement, so the bytes are written before move
  // reads the file.
  std::ofstream(path, std::ios::binary) << original;
  auto now = [&] {
    std::string text, error;
    EXPECT_TRUE(host::readContentFile(path, host::ContentKind::Scene, text, error)) << error;
    return text;
  };
  host::PositionEdits edits;
  ASSERT_TRUE(edits.move(path, "salida", {370, 9, 0}, why)) << why;
  std::string once = now();
  // The offset is found in the original but used in the moved text too, which works as long as the
  // bytes before it are equal.
  size_t at = original.find("\"id\": \"salida\"");
  EXPECT_EQ(once.substr(0, at), original.substr(0, at));  // everything before it untouched
  EXPECT_NE(once.find("\"position\": [370, 9]", at), std::string::npos);
  ASSERT_TRUE(edits.move(path, "salida", {380, 9, 0}, why)) << why;
  ASSERT_TRUE(edits.undo(why)) << why;
  // Two moves are on record, 370 and then 380; one undo goes back to 370, not to the shipped
  // place.
  EXPECT_EQ(now(), once);
  ASSERT_TRUE(edits.undo(why)) << why;
  EXPECT_EQ(now(), original);
  EXPECT_FALSE(edits.undo(why));
  EXPECT_EQ(why, "no move to undo");
  EXPECT_FALSE(std::filesystem::exists(host::temporaryPath(path)));

  // An object the file placed nowhere gets a position, and loses it again on undo.
  const std::string bare = dir.path() + "/bare.json", text = scene(R"({"id": "a", "tag": "x"})");
  std::ofstream(bare, std::ios::binary) << text;
  ASSERT_TRUE(edits.move(bare, "a", {1, 2, 0}, why)) << why;
  ASSERT_TRUE(edits.undo(why)) << why;
  std::string back, error;
  ASSERT_TRUE(host::readContentFile(bare, host::ContentKind::Scene, back, error));
  EXPECT_EQ(back, text);
}
