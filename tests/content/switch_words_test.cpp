// The shipped switches say their state in words: each finds the two words at its ends on every
// screen shape, and the word of the state not in force is the faint one.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/shipped_game.h"
#include "host/screen/switch_words.h"
#include "host/screen/view.h"

namespace {

using testsupport::ShippedGame;

// Loads the scene of each shipped switch, then looks up its two words by position on four canvas
// sizes and compares their names with the table. With the slider at 0 the off word is in force, at
// 1 the on word, and the faint list must name the other one. The control and shown list come from
// the running host, so each row needs its scene loaded first.
struct Switch {
  const char* scene;
  const char* id;
  const char* off;
  const char* on;
};

const Switch kSwitches[] = {
    {"opciones", "reducir_destellos", "destellos_no", "destellos_si"},
    {"opciones", "giro_botones", "giro_inclinar", "giro_botones_texto"},
    {"opciones", "pantalla_completa", "completa_no", "completa_si"},
    {"tactil", "tactil_zurdo", "zurdo_no", "zurdo_si"},
};

// A word that was not found prints as "(none)", so the comparison fails with a readable name
// instead of dereferencing null.
std::string id(const host::SceneObject* o) { return o ? o->name() : "(none)"; }

TEST(SwitchWords, EveryShippedSwitchFindsItsTwoWordsAtEveryShapeAndFaintsTheOneOutOfForce) {
  ShippedGame game;
  const host::Canvas shapes[] = {host::canvasFor(1280, 720), host::canvasFor(1024, 768), host::canvasFor(2400, 1080),
                                 host::canvasFor(1200, 1000)};
  std::vector<host::SceneObject*> faint;
  for (const Switch& s : kSwitches) {
    SCOPED_TRACE(std::string(s.scene) + " " + s.id);
    ASSERT_TRUE(game.host->loadNow(s.scene));
    game.frames(1);
    host::SceneObject* control = game.host->find(s.id);
    ASSERT_TRUE(control && control->ui() && control->ui()->slider.isSwitch());
    for (const host::Canvas& canvas : shapes) {
      SCOPED_TRACE(std::to_string(canvas.w) + "x" + std::to_string(canvas.h));
      const auto shown = host::shownObjects(*game.host);
      const host::SwitchWords words = host::switchWords(*control, shown, canvas);
      EXPECT_EQ(id(words.off), s.off);
      EXPECT_EQ(id(words.on), s.on);
      for (float value : {0.0f, 1.0f}) {
        control->ui()->slider.setValue(value);
        // The same vector serves every call, so a word left in it from the former value would fail
        // the checks below.
        host::faintSwitchWords(shown, canvas, faint);
        const auto faintOne = [&](const char* word) {
          return std::any_of(faint.begin(), faint.end(), [&](host::SceneObject* o) { return o->name() == word; });
        };
        EXPECT_EQ(faintOne(s.off), value == 1);
        EXPECT_EQ(faintOne(s.on), value == 0);
      }
    }
  }
}

}  // namespace
