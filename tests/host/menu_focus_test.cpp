#include "host/input/menu_focus.h"

#include <gtest/gtest.h>

#include "support/test_host.h"

namespace {

using host::MenuMove;

/// A menu built by code: buttons and sliders at design rectangles, and a focus that follows it.
struct Menu : testsupport::TestWorld {
  host::MenuFocus focus;
  std::map<std::string, int> clicks;

  host::SceneObject& button(const std::string& id, host::UiRect r, host::SceneObject* parent = nullptr) {
    auto& o = object(id, parent);
    auto& ui = o.addUi();
    ui.rect = r;
    ui.hasButton = true;
    ui.button.onClick.add([this, id] { ++clicks[id]; });
    return o;
  }
  host::SceneObject& slider(const std::string& id, host::UiRect r, float min, float max, float value) {
    auto& o = object(id);
    auto& ui = o.addUi();
    ui.rect = r;
    ui.hasSlider = true;
    ui.slider.min = min;
    ui.slider.max = max;
    ui.slider.value = value;
    ui.slider.wholeNumbers = true;
    return o;
  }
  /// Shows the menu, and the ring after a first key.
  void start() {
    enter();
    step();
    focus.press(host, MenuMove::Down);
  }
  void step() {
    focus.update(host);
    frames(1);
    focus.update(host);
  }
  std::string focused() { return focus.focused() ? focus.focused()->name() : "(none)"; }
  void move(MenuMove m) {
    focus.press(host, m);
    focus.lift(m);
    step();
  }
};

// A grid of three rows, as a screen of settings lays them out: the back arrow top left, two columns
// of buttons, one wide button below.
struct Grid : Menu {
  Grid() {
    button("jugar", {400, 200, 200, 80});
    button("ajustes", {700, 200, 200, 80});
    button("creditos", {400, 320, 200, 80});
    button("tienda", {700, 320, 200, 80});
    button("largo", {400, 440, 500, 80});
    button("volver", {28, 24, 104, 104});
  }
};

TEST(MenuFocus, StartsOnTheMainActionAndMovesToTheNearestControlEachWay) {
  Grid g;
  g.start();
  ASSERT_EQ(g.focused(), "jugar") << "the first key only shows the ring; the back arrow is not the main action";
  struct Case {
    MenuMove move;
    const char* to;
  } path[] = {
      {MenuMove::Right, "ajustes"}, {MenuMove::Right, "ajustes"},  // nothing further: it stays
      {MenuMove::Down, "tienda"},   {MenuMove::Down, "largo"},     {MenuMove::Up, "creditos"},
      {MenuMove::Right, "tienda"},  {MenuMove::Up, "ajustes"},     {MenuMove::Left, "jugar"},
      {MenuMove::Left, "volver"},   {MenuMove::Down, "jugar"},
  };
  for (auto& c : path) {
    g.move(c.move);
    EXPECT_EQ(g.focused(), c.to);
  }
}

TEST(MenuFocus, TabReadsRowsFromTheLeftAndGoesRound) {
  Grid g;
  g.start();
  const char* order[] = {"volver", "jugar", "ajustes", "creditos", "tienda", "largo", "volver"};
  g.move(MenuMove::Previous);
  for (const char* want : order) {
    EXPECT_EQ(g.focused(), want);
    g.move(MenuMove::Next);
  }
}

// What lies around the game (a page's own buttons) takes Tab only past the ends of the reading
// order, once the ring shows, or where no menu takes keys.
TEST(MenuFocus, TabLeavesOnlyPastTheEndsOfTheReadingOrder) {
  Grid g;
  g.enter();
  g.step();
  g.obj("jugar").ui()->rect = {28, 24, 104, 104};  // the main action first in reading order
  g.obj("volver").ui()->rect = {400, 200, 200, 80};
  EXPECT_FALSE(g.focus.tabLeaves(false)) << "before the ring shows, Shift+Tab only shows it";
  g.focus.press(g.host, MenuMove::Down);
  ASSERT_EQ(g.focused(), "jugar");
  EXPECT_TRUE(g.focus.tabLeaves(false));
  EXPECT_FALSE(g.focus.tabLeaves(true));
  g.move(MenuMove::Previous);
  EXPECT_EQ(g.focused(), "largo");
  EXPECT_TRUE(g.focus.tabLeaves(true));
  EXPECT_FALSE(g.focus.tabLeaves(false));
  g.move(MenuMove::Previous);
  EXPECT_FALSE(g.focus.tabLeaves(true) || g.focus.tabLeaves(false)) << "in the middle Tab stays in the game";

  Menu level;
  level.button("pausa", {1164, 20, 96, 96});
  level.start();
  EXPECT_TRUE(level.focus.tabLeaves(true) && level.focus.tabLeaves(false)) << "a level that plays has no menu";
}

TEST(MenuFocus, PressClicksTheFocusedButtonOnceAsAFingerDoes) {
  Grid g;
  g.enter();
  g.step();
  g.move(MenuMove::Press);  // pressing works before the ring shows
  EXPECT_EQ(g.clicks["jugar"], 1);
  EXPECT_EQ(g.clicks.size(), 1u);
  EXPECT_FALSE(g.obj("jugar").ui()->button.held);
  // A button that refuses clicks takes no focus: right of Jugar is the next one on that side.
  g.obj("ajustes").ui()->button.interactable = false;
  g.step();
  g.move(MenuMove::Right);
  EXPECT_EQ(g.focused(), "tienda");
}

TEST(MenuFocus, AMainActionThatAcceptsClicksLaterTakesTheFocusUntilThePlayerMovesIt) {
  Menu m;
  auto& video = m.button("video", {565, 340, 150, 150});
  m.button("si", {290, 590, 320, 100});
  m.button("no", {670, 590, 320, 100});
  video.ui()->button.interactable = false;  // the ad is not ready yet
  m.enter();
  m.step();
  EXPECT_EQ(m.focused(), "si");
  video.ui()->button.interactable = true;
  m.step();
  EXPECT_EQ(m.focused(), "video");
  m.move(MenuMove::Down);  // shows the ring: the player sees where it is, and it stays there
  video.ui()->button.interactable = false;
  m.step();
  video.ui()->button.interactable = true;
  m.move(MenuMove::Down);
  m.move(MenuMove::Right);
  EXPECT_EQ(m.focused(), "no");
}

TEST(MenuFocus, SlidersStepWithLeftAndRightAndSwitchesFlipWhenPressed) {
  Menu m;
  m.slider("volumen", {400, 200, 300, 44}, 0, 100, 50);
  m.slider("destellos", {400, 300, 150, 44}, 0, 1, 0);
  m.start();
  ASSERT_EQ(m.focused(), "volumen");
  m.move(MenuMove::Right);
  EXPECT_FLOAT_EQ(m.obj("volumen").ui()->slider.value, 55);
  for (int i = 0; i < 15; ++i) m.move(MenuMove::Left);
  EXPECT_FLOAT_EQ(m.obj("volumen").ui()->slider.value, 0) << "kept at its end";
  m.move(MenuMove::Down);
  ASSERT_EQ(m.focused(), "destellos");
  m.move(MenuMove::Press);
  EXPECT_FLOAT_EQ(m.obj("destellos").ui()->slider.value, 1);
  m.move(MenuMove::Press);
  EXPECT_FLOAT_EQ(m.obj("destellos").ui()->slider.value, 0);
}

TEST(MenuFocus, APanelOverTheScreenHoldsTheFocusAndGivesItBackWhenItCloses) {
  Menu m;
  m.button("jugar", {400, 200, 200, 80});
  m.button("reiniciar", {400, 500, 200, 80});
  auto& panel = m.object("confirmar");
  panel.addUi().rect = {300, 150, 680, 450};
  panel.ui()->hasImage = true;
  m.button("si", {40, 300, 200, 80}, &panel);
  m.button("no", {400, 300, 200, 80}, &panel);
  panel.hide();
  m.start();
  m.move(MenuMove::Down);
  ASSERT_EQ(m.focused(), "reiniciar");
  panel.show();
  m.step();
  EXPECT_EQ(m.focused(), "si") << "the buttons below the panel are out of reach";
  m.move(MenuMove::Up);
  EXPECT_EQ(m.focused(), "si");
  m.move(MenuMove::Right);
  EXPECT_EQ(m.focused(), "no");
  panel.hide();
  m.step();
  EXPECT_EQ(m.focused(), "reiniciar");
}

TEST(MenuFocus, ALevelThatPlaysKeepsItsKeysAndItsPausedPanelTakesThem) {
  Menu m;
  m.button("pausa", {1164, 20, 96, 96});
  m.button("seguir", {500, 300, 150, 150});
  m.start();
  EXPECT_FALSE(m.focus.active());
  EXPECT_FALSE(m.focus.press(m.host, MenuMove::Press));
  EXPECT_EQ(m.clicks.size(), 0u);
  m.host.time().setTimeScale(0);
  m.step();
  EXPECT_TRUE(m.focus.active());
  EXPECT_EQ(m.focused(), "seguir");
}

TEST(MenuFocus, AHeldDirectionRepeatsAfterAPause) {
  Menu m;
  for (int i = 0; i < 6; ++i) m.button("b" + std::to_string(i), {400, 100.0f + 100 * i, 200, 80});
  m.start();
  m.focus.press(m.host, MenuMove::Down);  // b1
  m.focus.advance(m.host, host::MenuFocus::kFirstRepeat - 0.01f);
  EXPECT_EQ(m.focused(), "b1");
  m.focus.advance(m.host, 0.02f);  // b2
  m.focus.advance(m.host, host::MenuFocus::kRepeat);  // b3
  EXPECT_EQ(m.focused(), "b3");
  m.focus.lift(MenuMove::Down);
  m.focus.advance(m.host, 1);
  EXPECT_EQ(m.focused(), "b3");
}

TEST(MenuFocus, KeysAndPadButtonsHaveTheirMoves) {
  EXPECT_EQ(host::menuKey("Tab", true), MenuMove::Previous);
  EXPECT_EQ(host::menuKey("Tab", false), MenuMove::Next);
  EXPECT_EQ(host::menuKey("Keypad Enter", false), MenuMove::Press);
  EXPECT_EQ(host::menuKey("Space", false), MenuMove::Press);
  EXPECT_EQ(host::menuKey("D", false), std::nullopt);
  EXPECT_EQ(host::menuPadButton("a"), MenuMove::Press);
  EXPECT_EQ(host::menuPadButton("dpleft"), MenuMove::Left);
  EXPECT_EQ(host::menuPadButton("b"), std::nullopt) << "B goes back, as Escape does";
  // The stick points past its dead zone and lets go only well inside it.
  EXPECT_EQ(host::menuStick(0.2f, 0.3f, std::nullopt), std::nullopt);
  EXPECT_EQ(host::menuStick(0.1f, 0.7f, std::nullopt), MenuMove::Down);
  EXPECT_EQ(host::menuStick(0.0f, -0.4f, MenuMove::Up), MenuMove::Up);
  EXPECT_EQ(host::menuStick(-0.8f, 0.2f, std::nullopt), MenuMove::Left);
}

}  // namespace
