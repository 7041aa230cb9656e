// A scene's plan lists the shots it can cut to before the cut, and keeps what it cannot afford last.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "host/sdl/raster_plan.h"
#include "support/test_host.h"

namespace {

using host::sdl::RasterKey;

// Compares name and size only, so a key matches whatever its other fields hold.
bool lists(const std::vector<RasterKey>& keys, const std::string& name, int width, int height) {
  return std::any_of(keys.begin(), keys.end(),
                     [&](const RasterKey& k) { return k.name == name && k.width == width && k.height == height; });
}

TEST(SdlRasterPlan, TheShotsALevelCutsToArePlannedSoonAtTheirSizesBeforeTheCut) {
  // The close camera draws 72 canvas pixels a unit; the wide one, hidden until the cut, 36, and it
  // stands 100 units to the right.
  testsupport::TestWorld w;
  auto camera = [&](const std::string& id, float x, float size, bool shown) {
    auto& c = w.object(id);
    c.setLocalPosition({x, 0, -10});
    c.addCamera().size = size;
    if (!shown) c.hide();
  };
  camera("close", 0, 5, true);
  camera("wide", 100, 10, false);
  auto sprite = [&](const std::string& id, const std::string& art, float x, float width, float height) {
    auto& o = w.object(id);
    o.setLocalPosition({x, 0, 0});
    auto& s = o.addSprite();
    s.sprite.name = art;
    s.width = width;
    s.height = height;
  };
  sprite("here", "green", 0, 2, 2);
  sprite("there", "halves", 100, 2, 2);
  sprite("nowhere", "cave", 300, 2, 2);
  sprite("backdrop", "sky", 0, 40, 20);
  sprite("far", "cave", 0, 125, 20);  // 9000 x 1440 px: past the raster bounds, so drawn in tiles
  auto& pause = w.object("pause");
  auto& ui = pause.addUi();
  ui.rect = {0, 0, 200, 100};
  ui.hasImage = true;
  ui.image.sprite.name = "panel";
  pause.hide();
  w.enter();

  host::sdl::RasterPlan plan = host::sdl::rasterPlan(w.host, host::Canvas{}, 1);
  struct Case {
    const char* what;
    const std::vector<RasterKey>& list;
    const char* name;
    int width, height;
  } cases[] = {
      {"the first frame's sprite", plan.first, "green", 144, 144},
      {"a quarter-size backdrop for the first frame", plan.first, "sky", 720, 360},
      {"its full size next", plan.soon, "sky", 2880, 1440},
      {"what the wide shot shows, at its size", plan.soon, "halves", 72, 72},
      {"the hidden pause panel", plan.soon, "panel", 200, 100},
      {"what no camera sees from where it stands", plan.later, "cave", 72, 72},
      {"an eighth-size stand-in for art drawn in tiles", plan.first, "cave", 1125, 180},
      {"the close camera's size of what only the wide one sees", plan.later, "halves", 144, 144},
  };
  for (const Case& c : cases) EXPECT_TRUE(lists(c.list, c.name, c.width, c.height)) << c.what;
  EXPECT_FALSE(lists(plan.first, "halves", 72, 72)) << "the cut is not waited for";

  // "far" spans canvas x -3860 to 5140 and y -360 to 1080; with a quarter canvas round the view,
  // its raster columns 3540 to 5460 and rows 40 to 1400 are in sight: tiles 6 to 10, 0 to 2.
  auto tiles = [&](const std::vector<RasterKey>& list) {
    std::set<std::pair<int, int>> found;
    for (const RasterKey& k : list)
      if (k.name == "cave" && k.tile()) {
        EXPECT_EQ(std::pair(k.width, k.height), std::pair(9000, 1440)) << "a tile names its whole raster's size";
        found.insert({k.tileColumn, k.tileRow});
      }
    return found;
  };
  std::set<std::pair<int, int>> inSight;
  for (int column = 6; column <= 10; ++column)
    for (int row = 0; row <= 2; ++row) inSight.insert({column, row});
  EXPECT_EQ(tiles(plan.soon), inSight);
  EXPECT_TRUE(tiles(plan.first).empty()) << "the first frame waits for the stand-in alone";
  for (auto* list : {&plan.first, &plan.soon, &plan.later})
    for (const RasterKey& k : *list)
      EXPECT_FALSE(k.name == "cave" && k.width == 9000 && !k.tile()) << "no whole raster of art drawn in tiles";
}

}  // namespace
