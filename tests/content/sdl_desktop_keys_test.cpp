// The desktop's rules on the shipped screens: what Escape and the back keys press, the pause when the
// player leaves, and the touch controls giving way to keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "content/shipped_game.h"
#include "host/input/key_words.h"
#include "host/input/steering.h"
#include "host/screen/input_device.h"
#include "host/screen/ui_layout.h"
#include "host/screen/view.h"
#include "host/texts.h"

namespace {

using testsupport::ShippedGame;

using host::InputDevice;

// Queues the three events a full tap produces. They take effect in later frames, so callers run
// frames before they look at the result. A null button fails here but leaves only this helper, and
// the calling test goes on.
void pressOnce(host::Host& host, host::SceneObject* button) {
  ASSERT_NE(button, nullptr);
  host.queueUi({host::UiEvent::Kind::Press, host::ObjectRef(*button)});
  host.queueUi({host::UiEvent::Kind::Release, host::ObjectRef(*button)});
  host.queueUi({host::UiEvent::Kind::Click, host::ObjectRef(*button)});
}

struct BackCase {
  const char* screen;
  const char* afterBack;
};

// Makes GoogleTest name the screen in a failure instead of printing the struct's bytes.
void PrintTo(const BackCase& c, std::ostream* os) { *os << c.screen; }

class EscapeOnAScreen : public testing::TestWithParam<BackCase> {};

// Escape has no path of its own here: escapeButton picks a button from the objects on show, and
// that button is pressed like any other. The scene change therefore comes from the screen's own
// binding.
TEST_P(EscapeOnAScreen, PressesItsBackButton) {
  ShippedGame game;
  ASSERT_TRUE(game.host->loadNow(GetParam().screen));
  game.frames(2);
  pressOnce(*game.host, host::escapeButton(host::shownObjects(*game.host)));
  // Both the queued tap and the scene change it asks for must be done within these two frames.
  game.frames(2);
  EXPECT_EQ(game.host->scenes().current(), GetParam().afterBack);
}

// The pairs form chains: from "tactil", Escape leads to "controles", "opciones", "options" and at
// last "inicio". "compras" goes back to "continue", where the chain ends.
INSTANTIATE_TEST_SUITE_P(Menus, EscapeOnAScreen,
                         testing::Values(BackCase{"options", "inicio"}, BackCase{"opciones", "options"},
                                         BackCase{"creditos", "inicio"}, BackCase{"indice", "inicio"},
                                         BackCase{"compras", "continue"}, BackCase{"controles", "opciones"},
                                         BackCase{"tactil", "controles"}, BackCase{"Test", "inicio"}));

// A null button means Escape has nothing to press. This plain TEST can share the name
// EscapeOnAScreen because the parameterised suite is registered as Menus/EscapeOnAScreen.
TEST(EscapeOnAScreen, TheMainMenuAndTheContinueScreenHaveNoBackButton) {
  for (const char* screen : {"inicio", "continue"}) {
    ShippedGame game;
    ASSERT_TRUE(game.host->loadNow(screen));
    game.frames(2);
    EXPECT_EQ(host::escapeButton(host::shownObjects(*game.host)), nullptr) << screen;
  }
}

struct LevelCase {
  const char* level;
  const char* panel;
};

void PrintTo(const LevelCase& c, std::ostream* os) { *os << c.level; }

class LeavingALevel : public testing::TestWithParam<LevelCase> {};

// Takes one level through running, paused and running again. The two lookups differ once the game
// is paused: awayPauseButton gives null, while escapeButton still gives a button, the one that
// resumes.
TEST_P(LeavingALevel, PausesThroughItsPauseButtonAndNeverResumesItself) {
  ShippedGame game;
  host::Host& host = *game.host;
  ASSERT_TRUE(host.loadNow(GetParam().level));
  game.frames(5);
  ASSERT_NE(host.find(GetParam().panel), nullptr);
  // The panel must exist but start hidden, or finding it shown after the press would prove
  // nothing.
  ASSERT_FALSE(host.find(GetParam().panel)->shown());
  pressOnce(host, host::awayPauseButton(host, host::shownObjects(host)));
  game.frames(2);
  EXPECT_TRUE(host.find(GetParam().panel)->shown());
  // Both signs are checked, since a panel could open over a game that still runs.
  EXPECT_EQ(host.time().timeScale(), 0);
  // Leaving again (focus lost after a minimise) finds the game paused and presses nothing.
  EXPECT_EQ(host::awayPauseButton(host, host::shownObjects(host)), nullptr);
  // Escape, as the player coming back, resumes through the same button.
  pressOnce(host, host::escapeButton(host::shownObjects(host)));
  game.frames(2);
  EXPECT_FALSE(host.find(GetParam().panel)->shown());
  EXPECT_EQ(host.time().timeScale(), 1);
}

INSTANTIATE_TEST_SUITE_P(BothChapters, LeavingALevel,
                         testing::Values(LevelCase{"WN1", "pause.panel"}, LevelCase{"tuto2", "pause.panel"}));

TEST(LeavingAScreen, AMenuHasNothingToPause) {
  ShippedGame game;
  ASSERT_TRUE(game.host->loadNow("inicio"));
  game.frames(2);
  EXPECT_EQ(host::awayPauseButton(*game.host, host::shownObjects(*game.host)), nullptr);
}

// Matches by prefix, so it covers the "controls" object itself and its children, such as
// "controls.saltar".
bool holdsTouchControl(const std::vector<host::SceneObject*>& objects) {
  return std::any_of(objects.begin(), objects.end(),
                     [](host::SceneObject* o) { return o->name().rfind("controls", 0) == 0; });
}

TEST(TouchControls, GiveWayToKeysAndComeBackAtTheFirstTouch) {
  ShippedGame game;
  ASSERT_TRUE(game.host->loadNow("WN1"));
  game.frames(2);
  auto shown = host::shownObjects(*game.host);
  // Without this, the missing controls in the filtered list below could mean they were never
  // there.
  ASSERT_TRUE(holdsTouchControl(shown));
  // forDevice edits the list it is given, so each device gets a copy and `shown` stays whole for
  // the comparisons.
  auto keys = shown;
  host::forDevice(keys, InputDevice::Keys);
  EXPECT_FALSE(holdsTouchControl(keys));
  // The HUD and the pause button stay; the scene itself hides nothing.
  EXPECT_EQ(host::pauseButton(keys), host::pauseButton(shown));
  EXPECT_EQ(keys.size() + 5, shown.size());  // the controls and its four buttons
  EXPECT_TRUE(game.host->find("controls")->shown());
  auto touch = shown;
  host::forDevice(touch, InputDevice::Touch);
  // For touch the filter must change nothing: the same objects in the same order, which is the
  // order hitTest works on below.
  EXPECT_EQ(touch, shown);
  // A touch where a hidden button was drawn reaches nothing but what lies beneath.
  host::Point onJump{1150, 600};
  EXPECT_EQ(host::hitTest(shown, onJump, {}), game.host->find("controls.saltar"));
  EXPECT_NE(host::hitTest(keys, onJump, {}), game.host->find("controls.saltar"));
}

TEST(TouchControls, TheSteeringButtonsGiveWayToKeysToo) {
  ShippedGame game;
  ASSERT_TRUE(game.host->loadNow("camino4"));
  host::SteeringButtons buttons;
  // The turning buttons are asked for before the frames run, so that the list taken afterwards
  // holds them.
  buttons.update(*game.host, host::Steering::Buttons, false);
  game.frames(2);
  auto shown = host::shownObjects(*game.host);
  host::SceneObject* left = game.host->find("girar_izq");
  ASSERT_NE(left, nullptr);
  host::Rect r = host::canvasRect(*left, {});
  // Aims at the middle of the button's canvas rectangle: one at x 40 and 100 wide is tapped at x
  // 90. This shows the button can be reached by touch before the filter takes it away.
  EXPECT_EQ(host::hitTest(shown, {r.x + r.w / 2, r.y + r.h / 2}, {}), left);
  auto keys = shown;
  host::forDevice(keys, InputDevice::Keys);
  EXPECT_EQ(std::count(keys.begin(), keys.end(), left), 0);
  EXPECT_EQ(std::count(keys.begin(), keys.end(), game.host->find("girar_der")), 0);
}

// The device picks the wording first and the language translates it afterwards. With keys and
// English, `prompt` gives "Salta y usa ← →", which becomes "Jump and use ← →". `plain` has no
// wording for keys, so its one text serves both devices.
TEST(Prompts, ReadInThePlayersLanguageAndInTheWordsOfTheDeviceInUse) {
  host::UiText prompt, plain;
  prompt.text = "Salta e inclina";
  prompt.keys = "Salta y usa ← →";
  plain.text = "Jugar";
  host::Texts english;
  english.use("en", {{"Salta e inclina", "Jump and tilt"}, {"Salta y usa ← →", "Jump and use ← →"}, {"Jugar", "Play"}});
  // No language is loaded into this one, so texts come out as they were written, in Spanish.
  host::Texts spanish;
  // The rows hold references, so the texts and tables above must outlive the array.
  struct Case {
    const host::UiText& text;
    InputDevice device;
    const host::Texts& texts;
    const char* shown;
  } cases[] = {
      {prompt, InputDevice::Touch, spanish, "Salta e inclina"},
      {prompt, InputDevice::Keys, spanish, "Salta y usa ← →"},
      {prompt, InputDevice::Touch, english, "Jump and tilt"},
      {prompt, InputDevice::Keys, english, "Jump and use ← →"},
      {plain, InputDevice::Keys, english, "Play"},
      {plain, InputDevice::Keys, spanish, "Jugar"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(host::shownText(c.text, c.device, c.texts), c.shown)
        << c.text.text << " in " << c.texts.language() << (c.device == InputDevice::Keys ? " with keys" : " by touch");
}

// deviceSprite maps an image name to the one drawn for a device; its third argument says whether
// turning buttons steer. A name that comes back unchanged is not a phone picture.
TEST(Prompts, ThePhonePicturesOfChapterTwoAreDrawnAsKeysOrTurningButtonsWhenThoseSteer) {
  int pictures = 0;
  const auto exists = [](const std::string& art) {
    return std::filesystem::exists(std::filesystem::path(LLAVERO_SOURCE_ASSETS) / "sprites" / (art + ".svg"));
  };
  for (const char* level : {"tuto2", "camino4"}) {
    ShippedGame game;
    ASSERT_TRUE(game.host->loadNow(level));
    for (host::SceneObject* o : host::everyObject(*game.host)) {
      if (!o->ui() || !o->ui()->hasImage) continue;
      const std::string& art = o->ui()->image.sprite.name;
      const std::string keys = host::deviceSprite(art, InputDevice::Keys);
      const std::string buttons = host::deviceSprite(art, InputDevice::Touch, true);
      EXPECT_EQ(host::deviceSprite(art, InputDevice::Touch), art);
      EXPECT_EQ(host::deviceSprite(art, InputDevice::Keys, true), keys) << "keys in use name the keys";
      // A picture has both replacements or neither. One with only a keys version would still show
      // a tilting phone to a player who steers with the buttons.
      EXPECT_EQ(keys == art, buttons == art) << art;
      if (keys == art) continue;
      ++pictures;
      EXPECT_NE(keys, buttons);
      EXPECT_TRUE(exists(keys)) << level << " " << o->name() << ": " << keys;
      EXPECT_TRUE(exists(buttons)) << level << " " << o->name() << ": " << buttons;
    }
  }
  // The exact count keeps the test from passing with nothing checked, as it would if the pictures
  // were renamed and deviceSprite no longer knew them.
  EXPECT_EQ(pictures, 3) << "the hint in the tutorial and the flight sign in both levels";
}

// Every prompt that asks to tilt the phone has a wording for keys, and in each shipped language that
// wording names the player's own steering keys: the arrows by default, J and L once rebound.
TEST(Prompts, TheChapterTwoTiltPromptsAreWordedForKeysInEveryLanguage) {
  // Only the keys are rebound. The pad buttons keep their defaults, which is why LB and RB are
  // still expected below.
  host::KeyMap rebound;
  rebound.setKeys(host::Action::SteerLeft, {"J"});
  rebound.setKeys(host::Action::SteerRight, {"L"});
  for (const auto& [language, name] : host::shippedLanguages())
    for (const char* screen : {"consejo2", "tuto2"}) {
      // A new game for each language and screen, so no language or words carry over from the
      // previous round.
      ShippedGame game;
      std::string error;
      ASSERT_TRUE(game.host->texts().use(language, host::localeFolder(LLAVERO_SOURCE_ASSETS), error)) << error;
      ASSERT_TRUE(game.host->loadNow(screen));
      int prompts = 0;
      // The search for the Spanish "inclina" works in every language because the object keeps its
      // source text; translation happens in shownText.
      for (auto& o : game.host->scene()->objects())
        if (o->ui() && o->ui()->hasText && o->ui()->text.text.find("inclina") != std::string::npos) {
          ++prompts;
          // The words for the actions live in Texts, not in the prompt. Setting them again further
          // down rewords the same prompt without reloading the scene.
          game.host->texts().setWords(host::actionWords(host::KeyMap{}));
          std::string keys = host::shownText(o->ui()->text, InputDevice::Keys, game.host->texts());
          EXPECT_NE(keys.find("← / LB"), std::string::npos) << language << " " << screen << " " << o->name() << ": " << keys;
          EXPECT_NE(keys, host::shownText(o->ui()->text, InputDevice::Touch, game.host->texts()));
          game.host->texts().setWords(host::actionWords(rebound));
          keys = host::shownText(o->ui()->text, InputDevice::Keys, game.host->texts());
          EXPECT_NE(keys.find("J / LB"), std::string::npos) << language << " " << screen << ": " << keys;
          EXPECT_NE(keys.find("L / RB"), std::string::npos) << language << " " << screen << ": " << keys;
          // The rebound key must replace the arrow, not stand beside it.
          EXPECT_EQ(keys.find("←"), std::string::npos) << language << " " << screen << ": " << keys;
        }
      // Fails if a rewritten text no longer contains "inclina", which would otherwise leave the
      // loop with nothing to check.
      EXPECT_GT(prompts, 0) << screen;
    }
}

}  // namespace

namespace {

// WN1's fire hint names the fire action as the player has bound it, in every language.
TEST(Prompts, TheTrucksFireHintNamesThePlayersFireKeyAndButton) {
  host::KeyMap keys;
  // Fire moves to a key whose name is itself translated, unlike a letter, so the hint must be
  // right in both its sentence and its key name.
  keys.setKeys(host::Action::Fire, {"Left Ctrl"});
  for (const auto& [language, name] : host::shippedLanguages()) {
    ShippedGame game;
    std::string error;
    ASSERT_TRUE(game.host->texts().use(language, host::localeFolder(LLAVERO_SOURCE_ASSETS), error)) << error;
    ASSERT_TRUE(game.host->loadNow("WN1"));
    // A reference into the loaded scene: the hint itself stays the same, and only the words set on
    // Texts change between the two readings.
    const host::UiText& hint = game.host->find("pista_poder")->ui()->text;
    game.host->texts().setWords(host::actionWords(host::KeyMap{}));
    EXPECT_NE(host::shownText(hint, InputDevice::Keys, game.host->texts()).find("Q / X"), std::string::npos)
        << language;
    game.host->texts().setWords(host::actionWords(keys));
    std::string rebound = host::shownText(hint, InputDevice::Keys, game.host->texts());
    EXPECT_EQ(rebound.find("Q / X"), std::string::npos) << language << ": " << rebound;
    // The key is bound as "Left Ctrl", but its display name starts out as the Spanish "Ctrl izq.".
    // Passing that through shown() gives the name in the current language, so the expected text is
    // right for each one. The pad half stays X because only the key was rebound.
    EXPECT_NE(rebound.find(game.host->texts().shown("Ctrl izq.") + " / X"), std::string::npos) << language << ": " << rebound;
  }
}

}  // namespace
