// The edit view over a watched game: what a press picks, a drag written into the scene file and
// taken in by the reload, Ctrl+Z putting the file back, and what cannot be moved.
#include "host/screen/edit_view.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <thread>

#include "host/headless/headless_platform.h"
#include "host/loader/content_reload.h"
#include "support/content_folder.h"
#include "support/test_host.h"

namespace {

namespace fs = std::filesystem;
using host::InputEdge;

// A camera at the origin, 40 units high: 9 canvas pixels a unit on the 1280 x 720 canvas.
const char* const kScene = R"({ "scene": "placing", "gravity": [0, -300], "objects": [
  { "id": "estado", "behaviours": [ { "class": "Heredable" } ] },
  { "id": "camara", "position": [0, 0, -10], "camera": { "size": 40 } },
  { "id": "fondo", "sprite": { "name": "world/bg_sky", "size": [400, 200], "order": -30 } },
  { "id": "suelo", "layer": "Ground", "position": [0, -20], "sprite": { "name": "world/ground", "size": [80, 8] },
    "body": { "type": "static" }, "colliders": [ { "box": [80, 8] } ] },
  { "id": "caja", "position": [-30, 20], "body": { "type": "dynamic" }, "colliders": [ { "box": [6, 6] } ] },
  { "id": "bola", "position": [-60, 60], "body": { "type": "dynamic" }, "colliders": [ { "circle": 2 } ] },
  { "id": "zona", "prefab": "tapa", "position": [30, 0] },
  { "id": "area", "position": [30, 0], "colliders": [ { "box": [40, 40], "trigger": true } ] }
] }
)";

// A prefab with a child: its objects are "zona" and "zona.asa" in the scene.
const char* const kPrefab = R"({ "id": "tapa", "colliders": [ { "box": [4, 4], "trigger": true } ],
  "children": [ { "id": "asa", "position": [0, 6], "colliders": [ { "box": [2, 2] } ] } ] }
)";

const host::WorldView kView{{0, 0, 0}, 40, host::Canvas{}};

InputEdge key(const char* name, bool down) {
  InputEdge e;
  e.name = name;
  e.down = down;
  return e;
}

InputEdge pointer(InputEdge::Phase phase, float x, float y) {
  InputEdge e;
  e.kind = InputEdge::Kind::Pointer;
  e.phase = phase;
  e.at = kView.toCanvas({x, y, 0});
  return e;
}

std::string read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class Placing : public testing::Test {
 protected:
  void SetUp() override {
    testsupport::copyContent(root, {"scenes", "prefabs", "layers.json"});
    testsupport::writeContent(root, "scenes/placing.json", kScene);
    testsupport::writeContent(root, "prefabs/tapa.json", kPrefab);
    std::vector<std::string> problems;
    host::Assets assets = host::Assets::open(root.string(), problems);
    ASSERT_TRUE(problems.empty()) << problems[0];
    reload.emplace(w.host, assets);
    ASSERT_TRUE(w.host.loadNow("placing"));
    play.emplace(w.host, std::vector<host::ScriptEvent>{}, &edit);
    ASSERT_TRUE(play->run(1, kDt));
  }

  void route(const InputEdge& e) { play->game().input().route(e); }
  void routeAll(std::initializer_list<InputEdge> edges) {
    for (const InputEdge& e : edges) route(e);
  }
  host::Vec3 at(const char* id) { return w.obj(id).position(); }
  std::string line() { return edit.line(); }

  /// Plays frames, taking in the folder's changes before each, until `done` holds (false after a
  /// generous while: the folder's events come in their own time).
  bool until(const std::function<bool()>& done) {
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < end) {
      host::ContentChanges c;
      reload->update(c);
      play->run(1, kDt);
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
  }

  static constexpr float kDt = 1.0f / 60;
  testsupport::TestWorld w;
  fs::path root = fs::path(w.dir.path()) / "content";
  fs::path file = root / "scenes/placing.json";
  std::optional<host::ContentReload> reload;
  host::EditView edit{[this](const std::string& scene) {
    auto found = reload->assets().scenes.find(scene);
    return found == reload->assets().scenes.end() ? std::string() : found->second;
  }};
  std::optional<host::headless::ScriptedPlay> play;
};

// The topmost thing under the pointer: a sprite of a higher order, an outline over any sprite, the
// smaller of two outlines, a prefab's own child; nothing where nothing is.
TEST_F(Placing, APressPicksTheTopmostObjectThere) {
  struct Case {
    float x, y;
    const char* picked;
  };
  for (const Case& c : {Case{0, -20, "suelo"}, Case{0, 50, "fondo"}, Case{30, 0, "zona"}, Case{30, 6, "zona.asa"},
                        Case{45, 15, "area"}, Case{0, 150, ""}}) {
    host::SceneObject* o = host::EditView::objectAt(kView, kView.toCanvas({c.x, c.y, 0}), play->game().shown());
    EXPECT_EQ(o ? o->name() : "", c.picked) << c.x << ", " << c.y;
  }
}

// Pick, drag with Shift (snapped to the grid), release: only that position changes in the file, the
// reload puts the object there and keeps what the game moved; Ctrl+Z gives the file back as it was.
TEST_F(Placing, ADragIsWrittenIntoTheFileAndUndone) {
  ASSERT_TRUE(play->run(30, kDt));
  const host::Vec3 caja = at("caja");
  ASSERT_LT(caja.y, 20) << "the crate falls";
  const std::string original = read(file);

  // Off, the pointer is the game's.
  EXPECT_FALSE(edit.take(w.host, pointer(InputEdge::Phase::Down, caja.x, caja.y), {}, play->game().shown()));
  routeAll({key("F2", true), key("F2", false)});
  ASSERT_TRUE(edit.on());
  routeAll({pointer(InputEdge::Phase::Down, caja.x, caja.y), key("Left Shift", true),
            pointer(InputEdge::Phase::Move, 10.7f, 9.2f)});
  EXPECT_TRUE(edit.holding());
  const host::Vec3 bola = at("bola");
  ASSERT_TRUE(play->run(20, kDt));
  EXPECT_EQ(at("bola"), bola) << "the world holds still while dragging";
  EXPECT_EQ(at("caja"), (host::Vec3{12, 8, 0})) << "snapped to the grid's 4 units";
  routeAll({pointer(InputEdge::Phase::Up, 10.7f, 9.2f), key("Left Shift", false)});
  EXPECT_FALSE(edit.holding());
  EXPECT_EQ(line(), "'caja' moved to 12, 8 in scenes/placing.json");

  std::string moved = original;
  const std::string was = R"("id": "caja", "position": [-30, 20])";
  moved.replace(moved.find(was), was.size(), R"("id": "caja", "position": [12, 8])");
  EXPECT_EQ(read(file), moved);
  host::SceneObject* before = &w.obj("caja");
  ASSERT_TRUE(until([&] { return w.find("caja") != before; })) << "the reload builds the scene again";
  EXPECT_EQ(at("caja").x, 12);
  EXPECT_LT(at("bola").y, 50) << "kept where the game moved it, not back at its file's place";

  routeAll({key("Left Ctrl", true), key("Z", true), key("Z", false), key("Left Ctrl", false)});
  EXPECT_EQ(line(), "the last move is undone in its file");
  EXPECT_EQ(read(file), original) << "byte for byte";
  before = &w.obj("caja");
  ASSERT_TRUE(until([&] { return w.find("caja") != before; }));
  EXPECT_EQ(at("caja").x, -30);
}

// A child of a prefab moves its instance, in the scene that holds it, by the drag's distance.
TEST_F(Placing, APrefabsObjectMovesItsInstance) {
  routeAll({key("F2", true), pointer(InputEdge::Phase::Down, 30, 6), pointer(InputEdge::Phase::Up, 35, 2)});
  EXPECT_EQ(line(), "'zona' moved to 35, -4 in scenes/placing.json");
  EXPECT_NE(read(file).find(R"("id": "zona", "prefab": "tapa", "position": [35, -4])"), std::string::npos);
}

// What the file does not place, or may not change, stays where it is, and the overlay says why.
TEST_F(Placing, WhatCannotBeMovedIsRefusedInTheOverlay) {
  host::SceneObject& made = w.host.scene()->create("hecho");
  made.setPosition({-20, 0, 0});
  made.addCollider({});
  ASSERT_TRUE(play->run(1, kDt));
  route(key("F2", true));
  routeAll({pointer(InputEdge::Phase::Down, -20, 0), pointer(InputEdge::Phase::Up, -10, 0)});
  EXPECT_EQ(line(), "'hecho' cannot be moved: the game's code made it; its scene file does not place it");
  EXPECT_EQ(at("hecho"), (host::Vec3{-20, 0, 0}));

  const std::string original = read(file);
  fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  const host::Vec3 suelo = at("suelo");
  routeAll({pointer(InputEdge::Phase::Down, 0, -20), pointer(InputEdge::Phase::Move, 5, -10)});
  EXPECT_FALSE(edit.holding());
  routeAll({pointer(InputEdge::Phase::Up, 5, -10)});
  EXPECT_EQ(line(), "'suelo' cannot be moved: the file is read-only");
  EXPECT_EQ(at("suelo"), suelo);
  EXPECT_EQ(read(file), original);
}

// The grid is never so fine that it blurs, nor so coarse that it says little, at any camera.
TEST(EditGrid, LinesStandBetweenOnceAndTwiceTheLeastSpacing) {
  for (float size : {5.0f, 16.0f, 25.0f, 40.0f, 200.0f}) {
    const host::WorldView view{{0, 0, 0}, size, host::Canvas{}};
    const float apart = host::EditView::gridStep(view) * view.pixelsPerUnit();
    EXPECT_GE(apart, host::EditView::kGridPixels) << size;
    EXPECT_LT(apart, 2 * host::EditView::kGridPixels) << size;
  }
}

}  // namespace
