// The shipped scenes as a phone shows them: the hero played through a level's script is never drawn
// under the right-hand touch buttons, and the no-saving band covers no button, at the screen shapes
// phones have.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "content/shipped_game.h"
#include "host/headless/headless_platform.h"
#include "host/input/input_script.h"
#include "host/screen/ui_layout.h"
#include "host/screen/view.h"

namespace {

using testsupport::readFile;
using testsupport::ShippedGame;

using host::Rect;

bool overlap(const Rect& a, const Rect& b) {
  // Strict comparisons, so rectangles that only share an edge do not overlap: one ending at x 10
  // and one starting at x 10 are apart.
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

/// Where the hero's sprite is drawn on `canvas` under the camera that draws the world.
Rect heroOnCanvas(host::Host& host, const host::Canvas& canvas) {
  auto shown = host::shownObjects(host);
  host::SceneObject* eye = host::worldCamera(shown);
  host::SceneObject* hero = host.find("player");
  if (!eye || !hero || !hero->sprite()) return {};
  host::WorldView view{eye->position(), eye->camera()->size, canvas};
  host::Point c = view.toCanvas(hero->position());
  float w = hero->sprite()->width * view.pixelsPerUnit(), h = hero->sprite()->height * view.pixelsPerUnit();
  return {c.x - w / 2, c.y - h / 2, w, h};
}

struct ViewCase {
  const char* scene;
  const char* script;
};

void PrintTo(const ViewCase& c, std::ostream* os) { *os << c.scene; }

class HeroOnAPhone : public testing::TestWithParam<ViewCase> {};

TEST_P(HeroOnAPhone, StaysClearOfTheRightHandButtons) {
  const host::Canvas shapes[] = {host::canvasFor(1280, 720), host::canvasFor(2340, 1080)};
  ShippedGame game(std::string(LLAVERO_TEST_DATA) + "/content");
  ASSERT_TRUE(game.host->loadNow(GetParam().scene));
  std::string text = readFile(std::string(LLAVERO_TEST_DATA) + "/content/" + GetParam().script);
  std::vector<host::ScriptEvent> events;
  host::ScriptError error;
  ASSERT_TRUE(host::parseScript(text, events, error)) << error.message;
  host::headless::ScriptedPlay runner(*game.host, std::move(events));
  int frames = 0, seen = 0;
  while (!runner.done() && frames++ < 60 * 300) {
    ASSERT_TRUE(runner.run(1, 1.0f / 60)) << runner.failure();
    if (game.host->scenes().current() != GetParam().scene) break;  // the level's exit
    host::SceneObject* camera = host::worldCamera(host::shownObjects(*game.host));
    if (!camera || camera->name() != "camMain") continue;  // story cameras take the controls away
    for (const host::Canvas& canvas : shapes)
      for (const char* button : {"controls.saltar", "controls.fuerza"}) {
        host::SceneObject* b = game.host->find(button);
        if (!b || !b->shownInHierarchy()) continue;
        Rect hero = heroOnCanvas(*game.host, canvas);
        ++seen;
        ASSERT_FALSE(overlap(hero, host::canvasRect(*b, canvas)))
            << "at " << runner.elapsed() << " s the hero is drawn under " << button << " on a " << canvas.w << "x"
            << canvas.h << " canvas (hero at " << hero.x << "," << hero.y << ")";
      }
  }
  EXPECT_GT(seen, 1000) << "the level's flight was hardly looked at (" << frames << " frames)";
}

TEST(NoSaveBand, CoversNoButtonOfAnyShippedScene) {
  const host::Canvas shapes[] = {host::canvasFor(1280, 720), host::canvasFor(2340, 1080),
                                      host::canvasFor(1024, 768)};
  ShippedGame game;
  int looked = 0;
  for (const std::string& scene : game.assets.sceneNames()) {
    ASSERT_TRUE(game.host->loadNow(scene)) << scene;
    game.frames(2);
    for (const host::Canvas& canvas : shapes)
      for (host::SceneObject* o : host::shownObjects(*game.host)) {
        if (!o->ui() || !o->ui()->hasButton) continue;
        // A card's tap anywhere lies under everything; the band takes no input, so the tap still lands.
        const host::UiRect& d = o->ui()->rect;
        if (d.x <= 0 && d.y <= 0 && d.w >= 1280 && d.h >= 720) continue;
        ++looked;
        Rect r = host::canvasRect(*o, canvas);
        EXPECT_FALSE(overlap(host::noSaveBand(canvas), r))
            << scene << ": the band covers " << o->name() << " on a " << canvas.w << "x" << canvas.h << " canvas";
      }
  }
  EXPECT_GT(looked, 100);
}

INSTANTIATE_TEST_SUITE_P(Flights, HeroOnAPhone, testing::Values(ViewCase{"N2.1", "ch2/N2.1.txt"}));

}  // namespace
