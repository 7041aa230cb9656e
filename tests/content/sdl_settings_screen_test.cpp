// The settings' controls on the shipped "more options" screen.
#include <gtest/gtest.h>

#include <algorithm>

#include "content/shipped_game.h"
#include "host/input/menu_focus.h"
#include "host/screen/settings_screen.h"
#include "host/screen/touch_editor.h"

namespace {

using testsupport::readFile;
using testsupport::ShippedGame;

/// Settings with these volumes and switches, the rest as they come.
host::Settings chosen(int music, int effects, bool flashing, bool fullscreen, host::Steering steering) {
  // Starts from default settings and replaces five fields, so comparing a whole Settings with this
  // result also catches a change to any setting not listed here.
  host::Settings s;
  s.musicVolume = music;
  s.effectsVolume = effects;
  s.reduceFlashing = flashing;
  s.fullscreen = fullscreen;
  s.steering = steering;
  return s;
}

// Queues the value the way a player's drag would arrive, so it needs a frame before a sync can see
// it. A missing control fails the test, but the assertion leaves only this helper and the caller
// runs on.
void setSlider(host::Host& host, const char* id, float v) {
  host::SceneObject* o = host.find(id);
  ASSERT_NE(o, nullptr) << id;
  host.queueUi({host::UiEvent::Kind::SetSlider, host::ObjectRef(*o), v});
}

// The id must name a control of the loaded scene, because the lookup is dereferenced unchecked.
float sliderValue(host::Host& host, const char* id) { return host.find(id)->ui()->slider.value; }

TEST(SettingsScreen, ShowsTheSettingsAndTakesWhatThePlayerSetsWithoutTouchingTheSave) {
  ShippedGame game;
  host::Host& host = *game.host;
  ASSERT_TRUE(host.loadNow("WN1"));  // a level writes the save
  game.frames(3);
  ASSERT_TRUE(host.loadNow("opciones"));
  game.frames(3);
  // The save is read before any setting is touched and compared at the end. It must not be empty,
  // or two failed reads would compare as equal.
  const std::string save = readFile(std::filesystem::path(game.dir.path()) / "datos.dat");
  ASSERT_FALSE(save.empty());

  host::Settings settings = chosen(40, 70, true, false, host::Steering::Buttons);
  host::SettingsScreen screen(LLAVERO_SOURCE_ASSETS);
  EXPECT_FALSE(screen.sync(host, settings)) << "showing the settings changes none";
  EXPECT_EQ(sliderValue(host, "volumen_musica"), 40);
  EXPECT_EQ(sliderValue(host, "volumen_efectos"), 70);
  // Switches are sliders holding 0 or 1, and steering is one of them: Buttons shows as 1, Tilt as
  // 0.
  EXPECT_EQ(sliderValue(host, "reducir_destellos"), 1);
  EXPECT_EQ(sliderValue(host, "giro_botones"), 1);
  EXPECT_EQ(sliderValue(host, "pantalla_completa"), 0);
  EXPECT_EQ(host.find("musica_valor")->ui()->text.text, "40");

  setSlider(host, "volumen_musica", 55);
  setSlider(host, "reducir_destellos", 0);
  setSlider(host, "giro_botones", 0);
  setSlider(host, "pantalla_completa", 1);
  // Delivers the four queued values to the sliders. Effects was not moved, so it must still be 70
  // in the result.
  game.frames(1);
  EXPECT_TRUE(screen.sync(host, settings));
  EXPECT_EQ(settings, chosen(55, 70, false, true, host::Steering::Tilt));
  EXPECT_EQ(host.find("musica_valor")->ui()->text.text, "55");
  game.frames(1);
  EXPECT_FALSE(screen.sync(host, settings));

  // F11 while the screen is up: the switch follows the window rather than turning it back.
  settings.fullscreen = false;
  // The slider still holds 1 from the player's change while the setting is now false. The sync
  // must bring the slider to 0 and report no change.
  EXPECT_FALSE(screen.sync(host, settings));
  EXPECT_EQ(sliderValue(host, "pantalla_completa"), 0);
  // A further frame and sync make sure the slider just rewritten is not taken for a choice of the
  // player's.
  game.frames(1);
  EXPECT_FALSE(screen.sync(host, settings));
  EXPECT_FALSE(settings.fullscreen);

  // Back on the screen later: the controls show the settings as they are now.
  ASSERT_TRUE(host.loadNow("inicio"));
  // This scene is synced too, so the screen object sees the settings screen go away before it is
  // loaded again.
  EXPECT_FALSE(screen.sync(host, settings));
  ASSERT_TRUE(host.loadNow("opciones"));
  EXPECT_FALSE(screen.sync(host, settings));
  EXPECT_EQ(sliderValue(host, "volumen_musica"), 55);
  EXPECT_EQ(sliderValue(host, "reducir_destellos"), 0);
  game.frames(3);
  EXPECT_EQ(readFile(std::filesystem::path(game.dir.path()) / "datos.dat"), save);
}

/// A shipped settings screen, shown for a frame, with default settings and the screen's controls.
struct OnScreen {
  explicit OnScreen(const char* scene) {
    // A fatal assertion cannot be used in a constructor, so a failed load is recorded and the test
    // carries on.
    EXPECT_TRUE(host.loadNow(scene));
    game.frames(1);
  }
  // Must stay declared before `host`, which is bound from it during construction.
  ShippedGame game;
  host::Host& host = *game.host;
  host::Settings settings;
  host::SettingsScreen screen{LLAVERO_SOURCE_ASSETS};
};

TEST(SettingsScreen, TheTouchButtonsScreenSetsTheLayoutAndRestablecerUndoesIt) {
  OnScreen on("tactil");
  // Binds the members by reference and in declaration order, so adding or reordering members of
  // OnScreen affects each test that unpacks it.
  auto& [game, host, settings, screen] = on;
  settings.touch.size = host::TouchLayout::Large;
  // A size and a place other than the defaults give the reset something to undo.
  settings.touch.places["saltar"] = {300, 300};
  host::TouchEditor editor;
  EXPECT_FALSE(screen.sync(host, settings));
  EXPECT_FALSE(editor.sync(host, settings.touch));
  EXPECT_EQ(sliderValue(host, "tactil_tamano"), 2);
  EXPECT_EQ(sliderValue(host, "tactil_opacidad"), 100);

  setSlider(host, "tactil_opacidad", 45);
  setSlider(host, "tactil_zurdo", 1);
  game.frames(1);
  EXPECT_TRUE(screen.sync(host, settings));
  EXPECT_EQ(settings.touch.opacity, 45);
  EXPECT_TRUE(settings.touch.leftHanded);

  // Restablecer asks first: No keeps the layout, Sí puts it back.
  auto click = [&](const char* id) {
    // Runs a frame after queueing, so the click has been handled by the time the caller looks at
    // the panel.
    host::SceneObject* o = host.find(id);
    ASSERT_NE(o, nullptr) << id;
    host.queueUi({host::UiEvent::Kind::Click, host::ObjectRef(*o)});
    game.frames(1);
  };
  // A copy, since the editor is handed settings.touch itself and may rewrite it.
  const host::TouchLayout chosen = settings.touch;
  click("tactil_restablecer");
  EXPECT_TRUE(host.find("tactil_confirmar")->shown());
  click("tactil_confirmar_no");
  EXPECT_FALSE(host.find("tactil_confirmar")->shown());
  EXPECT_FALSE(editor.sync(host, settings.touch));
  EXPECT_EQ(settings.touch, chosen);
  click("tactil_restablecer");
  click("tactil_restablecer_si");
  EXPECT_FALSE(host.find("tactil_confirmar")->shown());
  EXPECT_TRUE(editor.sync(host, settings.touch));
  EXPECT_EQ(settings.touch, host::TouchLayout());
  // Runs after the editor has restored the layout: the sliders still stand at the old values (size
  // 2, left-handed 1) and must follow to 1 and 0 without counting as a change by the player.
  EXPECT_FALSE(screen.sync(host, settings));
  EXPECT_EQ(sliderValue(host, "tactil_tamano"), 1) << "the sliders show the layout put back";
  EXPECT_EQ(sliderValue(host, "tactil_zurdo"), 0);
}

// Keys alone: the focus reaches the touch buttons there, a press picks one up, each arrow moves it a
// step on the design at any shape, and a press puts it down, after which arrows move the focus again.
TEST(SettingsScreen, KeysPickATouchButtonUpMoveItAndPutItDown) {
  OnScreen on("tactil");
  auto& [game, host, settings, screen] = on;
  host::MenuFocus focus;
  focus.update(host);
  host::SceneObject* jump = host.find("saltar");
  ASSERT_NE(jump, nullptr);
  EXPECT_NE(std::find(focus.controls().begin(), focus.controls().end(), jump), focus.controls().end());
  host::TouchEditor editor;
  using Move = host::TouchEditor::Move;
  const float step = host::TouchEditor::kStep;
  // A reference to the control's own rectangle, so the expected positions below hold only if
  // moving the button leaves that rectangle alone.
  const host::UiRect& designed = jump->ui()->rect;
  for (host::Canvas canvas : {host::canvasFor(1280, 720), host::canvasFor(2400, 1080)}) {
    canvas.touch = &settings.touch;  // as the window lays the buttons out
    // Clears the place stored on the previous shape, so each pass starts from the designed
    // position. The canvas keeps pointing at the same layout object.
    settings.touch = {};
    EXPECT_EQ(editor.move(host, host::MenuMove::Right, jump, canvas, settings.touch), Move::Passed);
    EXPECT_EQ(editor.move(host, host::MenuMove::Press, jump, canvas, settings.touch), Move::Taken);
    EXPECT_TRUE(editor.carries(jump));
    EXPECT_EQ(editor.move(host, host::MenuMove::Left, jump, canvas, settings.touch), Move::Moved);
    EXPECT_EQ(editor.move(host, host::MenuMove::Up, jump, canvas, settings.touch), Move::Moved);
    const host::TouchLayout::Place& at = settings.touch.places.at("saltar");
    // A place is the button's centre in design units: a rectangle at x 1000 and 100 wide, moved
    // one step left, is stored as 1050 less the step. The same numbers are expected on both
    // canvases.
    EXPECT_NEAR(at.x, designed.x + designed.w / 2 - step, 0.01f);
    EXPECT_NEAR(at.y, designed.y + designed.h / 2 - step, 0.01f);
    // Picking up and putting down both answer Taken, so only `carries` tells them apart.
    EXPECT_EQ(editor.move(host, host::MenuMove::Press, jump, canvas, settings.touch), Move::Taken);
    EXPECT_FALSE(editor.carries(jump));
    EXPECT_EQ(editor.move(host, host::MenuMove::Down, jump, canvas, settings.touch), Move::Passed);
  }
  // Another control in focus is the focus's to move.
  EXPECT_EQ(editor.move(host, host::MenuMove::Press, host.find("tactil_restablecer"), host::canvasFor(1280, 720),
                        settings.touch),
            Move::Passed);
}

TEST(SettingsScreen, TheLanguageButtonMovesToTheNextLanguageAtOnceAndKeepsIt) {
  OnScreen on("opciones");
  auto& [game, host, settings, screen] = on;
  EXPECT_FALSE(screen.sync(host, settings));
  host::SceneObject* button = host.find("idioma");
  ASSERT_NE(button, nullptr);
  // In the order the button goes through them, the third click coming round to Spanish.
  struct Step {
    const char* language;
    const char* label;
    const char* title;
  } steps[] = {{"en", "Language: English", "More options"},
               {"pt-BR", "Idioma: Português", "Mais opções"},
               {"es", "Idioma: Español", "Más opciones"}};
  for (const auto& s : steps) {
    // The pointer found once serves all three clicks, so changing the language must leave the
    // scene's objects in place.
    host.queueUi({host::UiEvent::Kind::Click, host::ObjectRef(*button)});
    game.frames(1);
    EXPECT_TRUE(screen.sync(host, settings)) << s.language;
    EXPECT_EQ(settings.language, s.language);
    EXPECT_EQ(host.texts().language(), s.language);
    // The control's stored text is passed through the text table, so the comparison is with what
    // the player reads in the new language.
    EXPECT_EQ(host.texts().shown(button->ui()->text.text), s.label);
    EXPECT_EQ(host.texts().shown(host.find("titulo")->ui()->text.text), s.title);
    game.frames(1);
    EXPECT_FALSE(screen.sync(host, settings)) << "one click, one change";
  }
}

}  // namespace
