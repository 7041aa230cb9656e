// The shipped "controles" screen: a binding chosen there is kept in settings.ini and then does its
// action in a script, as it would under the window.
#include <gtest/gtest.h>

#include "content/shipped_game.h"
#include "host/input/menu_focus.h"
#include "host/headless/headless_platform.h"
#include "host/screen/controls_screen.h"
#include "host/system/settings.h"

namespace {

using testsupport::ShippedGame;

using host::Action;

struct Screen {
  ShippedGame game;
  host::ControlsScreen screen;
  host::KeyMap keys;
  Screen() {
    EXPECT_TRUE(game.host->loadNow("controles"));
    sync();
  }
  bool sync() {
    game.frames(1);
    return screen.sync(*game.host, keys);
  }
  void click(const std::string& id) {
    host::SceneObject* o = game.host->find(id);
    ASSERT_NE(o, nullptr) << id;
    for (auto kind : {host::UiEvent::Kind::Press, host::UiEvent::Kind::Release, host::UiEvent::Kind::Click})
      game.host->queueUi({kind, host::ObjectRef(*o)});
    sync();
  }
  std::string text(const std::string& id) { return game.host->find(id)->ui()->text.text; }
};

TEST(ControlsScreen, ShowsEveryBindingAndTakesTheNextKeyForTheOneClicked) {
  Screen s;
  EXPECT_EQ(s.text("tecla_salto_1"), "Espacio");
  EXPECT_EQ(s.text("tecla_salto_2"), "—");
  EXPECT_EQ(s.text("mando_salto"), "A");
  EXPECT_EQ(s.text("tecla_giro_izquierda_1"), "←");

  s.click("tecla_salto_2");
  EXPECT_TRUE(s.screen.waiting());
  EXPECT_EQ(s.text("tecla_salto_2"), "…");
  EXPECT_NE(s.text("controles_aviso").find("Saltar"), std::string::npos) << s.text("controles_aviso");
  EXPECT_TRUE(s.screen.key(*s.game.host, "W", s.keys));
  EXPECT_FALSE(s.screen.waiting());
  s.sync();
  EXPECT_EQ(s.text("tecla_salto_1"), "Espacio");
  EXPECT_EQ(s.text("tecla_salto_2"), "W");

  // A key another action has moves, and the notice names the action that lost it.
  s.click("tecla_disparo_1");
  EXPECT_TRUE(s.screen.key(*s.game.host, "W", s.keys));
  s.sync();
  EXPECT_EQ(s.text("tecla_disparo_1"), "W");
  EXPECT_EQ(s.text("tecla_salto_2"), "—");
  EXPECT_EQ(s.text("controles_aviso"), "W: Disparar el poder (ya no «Saltar»)");

  // Escape cancels; a key that cannot be bound keeps the wait; a pad button goes to the pad cell.
  s.click("tecla_parada_1");
  EXPECT_FALSE(s.screen.key(*s.game.host, "Escape", s.keys));
  EXPECT_FALSE(s.screen.waiting());
  s.click("tecla_parada_1");
  EXPECT_FALSE(s.screen.key(*s.game.host, "F12", s.keys));
  EXPECT_TRUE(s.screen.waiting());
  EXPECT_FALSE(s.screen.padButton(*s.game.host, "y", s.keys)) << "a key cell takes no pad button";
  EXPECT_TRUE(s.screen.key(*s.game.host, "p", s.keys));
  s.click("mando_disparo");
  EXPECT_FALSE(s.screen.key(*s.game.host, "W", s.keys)) << "a pad cell takes no key";
  EXPECT_TRUE(s.screen.padButton(*s.game.host, "a", s.keys));
  s.sync();
  EXPECT_EQ(s.text("mando_disparo"), "A");
  EXPECT_EQ(s.text("mando_salto"), "—");
  EXPECT_EQ(s.keys[Action::Pause].keys, (std::vector<std::string>{"P"}));

  // Restablecer asks first: No keeps the keys chosen, Sí puts back the defaults.
  const host::KeyMap chosen = s.keys;
  s.click("restablecer");
  EXPECT_TRUE(s.game.host->find("confirmar")->shown());
  EXPECT_EQ(s.keys, chosen);
  s.click("confirmar_no");
  EXPECT_FALSE(s.game.host->find("confirmar")->shown());
  EXPECT_EQ(s.keys, chosen);
  s.click("restablecer");
  s.click("restablecer_si");
  EXPECT_FALSE(s.game.host->find("confirmar")->shown());
  EXPECT_EQ(s.keys, host::KeyMap());
  EXPECT_EQ(s.text("tecla_salto_1"), "Espacio");
}

TEST(ControlsScreen, ABindingChosenThereIsKeptAndDoesItsActionInAScript) {
  Screen s;
  s.click("tecla_salto_1");
  ASSERT_TRUE(s.screen.key(*s.game.host, "Up", s.keys));
  host::Settings settings;
  settings.keys = s.keys;
  host::Log log;
  ASSERT_TRUE(host::saveSettings(s.game.dir.path(), settings, log));
  host::Settings read = host::loadSettings(s.game.dir.path(), log);
  EXPECT_EQ(read, settings);
  EXPECT_TRUE(log.lines().empty());

  // In the first level, Up now jumps and Space does nothing.
  auto height = [&](const char* key) {
    ShippedGame game;
    EXPECT_TRUE(game.host->loadNow("WN1"));
    std::vector<host::ScriptEvent> events;
    host::ScriptError error;
    EXPECT_TRUE(host::parseScript(std::string("1.0 press ") + key + "\n1.3 release " + key + "\n", events, error));
    host::headless::ScriptedPlay runner(*game.host, std::move(events));
    runner.useSettings(read);
    float start = 0, top = -1e9f;
    for (int f = 0; f < 90; ++f) {
      EXPECT_TRUE(runner.run(1, 1.0f / 60));
      float y = game.host->find("player")->position().y;
      if (f == 55) start = y;
      if (f > 55) top = std::max(top, y);
    }
    return top - start;
  };
  EXPECT_GT(height("Up"), 5);
  EXPECT_LT(height("Space"), 0.5f);
}

}  // namespace

namespace {

// The notices are written in the player's language, with the actions and keys named in it; the key
// cells keep the Spanish names, which drawing translates.
TEST(ControlsScreen, NoticesAreWrittenInThePlayersLanguage) {
  Screen s;
  std::string error;
  ASSERT_TRUE(s.game.host->texts().use("en", host::localeFolder(LLAVERO_SOURCE_ASSETS), error)) << error;
  s.click("tecla_salto_2");
  EXPECT_EQ(s.text("controles_aviso"), "Press the key for “Jump” (Esc cancels)");
  EXPECT_TRUE(s.screen.key(*s.game.host, "Space", s.keys));
  s.sync();
  s.click("tecla_disparo_1");
  EXPECT_TRUE(s.screen.key(*s.game.host, "Space", s.keys));
  EXPECT_EQ(s.text("controles_aviso"), "Space: Fire the power (no longer “Jump”)");
  s.sync();
  EXPECT_EQ(s.game.host->texts().shown(s.text("tecla_disparo_1")), "Space");
}

}  // namespace

// A pad alone: the focus goes to a pad cell, A presses it as a finger would, and the next pad button
// is the one bound, while the focus stays on the cell that waited.
TEST(ControlsScreen, APadAloneRebindsThroughTheFocus) {
  Screen s;
  host::MenuFocus focus;
  auto pad = [&](const char* button) {
    focus.update(*s.game.host);
    if (s.screen.waiting()) {
      EXPECT_TRUE(s.screen.padButton(*s.game.host, button, s.keys)) << button;
    } else {
      focus.press(*s.game.host, *host::menuPadButton(button));
      focus.lift(*host::menuPadButton(button));
    }
    s.sync();
  };
  for (const char* b : {"dpright", "dpright", "dpright", "dpdown", "dpdown"}) pad(b);
  focus.update(*s.game.host);
  ASSERT_NE(focus.focused(), nullptr);
  EXPECT_EQ(focus.focused()->name(), "mando_salto");
  pad("a");
  EXPECT_TRUE(s.screen.waiting());
  pad("y");
  EXPECT_FALSE(s.screen.waiting());
  EXPECT_EQ(s.text("mando_salto"), "Y");
  EXPECT_EQ(s.keys[Action::Jump].pad, "y");
  focus.update(*s.game.host);
  EXPECT_EQ(focus.focused()->name(), "mando_salto");
}
