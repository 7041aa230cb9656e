// When the steering buttons come and go, and what they report held.
#include "host/input/steering.h"

#include <gtest/gtest.h>

#include "support/test_host.h"

namespace {

using host::Steering;

// `girar` starts hidden and the hint inside it is hidden separately, so the buttons can appear
// without the hint. The visible `controls` object stands for the touch controls that a pause
// hides.
const char* const kLevel = R"({ "scene": "test", "objects": [
  { "id": "controls", "children": [ { "id": "izq", "ui": { "rect": [0, 0, 10, 10], "button": {} } } ] },
  { "id": "girar", "shown": false, "children": [
    { "id": "girar_izq", "ui": { "rect": [0, 0, 10, 10], "button": {} } },
    { "id": "girar_der", "ui": { "rect": [20, 0, 10, 10], "button": {} } },
    { "id": "girar_aviso", "shown": false, "ui": { "rect": [0, 20, 10, 10] } } ] } ] })";

struct Level {
  testsupport::TestWorld w;
  host::SteeringButtons buttons;
  Level() { w.enterJson(kLevel); }
  /// Seconds of frames with the buttons updated before each, as a backend runs them.
  void play(float seconds, Steering mode, bool tiltArrived) {
    // Sixty frames a second, rounded to the nearest so that float error cannot lose one: 0.1
    // seconds gives 6 frames.
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) {
      buttons.update(w.host, mode, tiltArrived);
      w.frames(1);
    }
  }
  // Only queues the event. What `left()` and `right()` report is checked after a further `play`.
  void press(const char* id, host::UiEvent::Kind kind) { w.host.queueUi({kind, host::ObjectRef(w.obj(id))}); }
};

TEST(SteeringButtons, ComeWhenChosenOrWhenNoTiltArrivesAndGoWithTheTouchControls) {
  // The waiting cases stop half a second, or 30 frames, either side of `kNoTiltWait`, so they do
  // not depend on the exact frame at which it runs out.
  struct Case {
    const char* what;
    Steering mode;
    bool tiltArrived;
    float seconds;
    bool shown, hint;
  } cases[] = {
      {"chosen: at once, no hint", Steering::Buttons, false, 0.1f, true, false},
      {"chosen, with tilt too", Steering::Buttons, true, 0.1f, true, false},
      {"tilt, before the wait", Steering::Tilt, false, host::SteeringButtons::kNoTiltWait - 0.5f, false, false},
      {"tilt that never came", Steering::Tilt, false, host::SteeringButtons::kNoTiltWait + 0.5f, true, true},
      {"tilt that came", Steering::Tilt, true, host::SteeringButtons::kNoTiltWait + 5, false, false},
  };
  for (const auto& c : cases) {
    Level l;
    l.play(c.seconds, c.mode, c.tiltArrived);
    EXPECT_EQ(l.w.shown("girar"), c.shown) << c.what;
    EXPECT_EQ(l.w.shown("girar_aviso"), c.hint) << c.what;
  }

  // Paused (the touch controls hidden): the buttons go too, and the wait does not run meanwhile.
  Level l;
  // Only visible time counts towards the wait, and it is kept across the pause. One second before
  // it plus `kNoTiltWait - 1.5` after it is half a second short, so the buttons stay hidden; one
  // more second goes half a second over. If the pause reset the count, the last check would fail,
  // and if the pause counted, the one before it would.
  l.play(1, Steering::Tilt, false);
  l.w.obj("controls").hide();
  l.play(host::SteeringButtons::kNoTiltWait, Steering::Tilt, false);
  EXPECT_FALSE(l.w.shown("girar"));
  l.w.obj("controls").show();
  l.play(host::SteeringButtons::kNoTiltWait - 1.5f, Steering::Tilt, false);
  EXPECT_FALSE(l.w.shown("girar"));
  l.play(1, Steering::Tilt, false);
  EXPECT_TRUE(l.w.shown("girar"));
}

TEST(SteeringButtons, ReportTheHeldButtonAndForgetOneLetGoOfWhileAway) {
  Level l;
  l.play(0.1f, Steering::Buttons, false);
  l.press("girar_izq", host::UiEvent::Kind::Press);
  l.play(0.1f, Steering::Buttons, false);
  EXPECT_TRUE(l.buttons.left());
  EXPECT_FALSE(l.buttons.right());
  l.press("girar_izq", host::UiEvent::Kind::Release);
  // Both events are queued before the same frame, as when a finger changes sides, and the new
  // button has to win without the old one lingering.
  l.press("girar_der", host::UiEvent::Kind::Press);
  l.play(0.1f, Steering::Buttons, false);
  EXPECT_FALSE(l.buttons.left());
  EXPECT_TRUE(l.buttons.right());

  // The pause hides the buttons while one is held, and the finger is lifted behind it.
  l.w.obj("controls").hide();
  l.play(0.1f, Steering::Buttons, false);
  EXPECT_FALSE(l.buttons.right());
  // The release arrives while the buttons are hidden. When they come back, the press from before
  // the pause must not count as still held.
  l.press("girar_der", host::UiEvent::Kind::Release);
  l.play(0.1f, Steering::Buttons, false);
  l.w.obj("controls").show();
  l.play(0.1f, Steering::Buttons, false);
  EXPECT_TRUE(l.w.shown("girar"));
  EXPECT_FALSE(l.buttons.right()) << "the flight keeps turning after the pause";
}

TEST(Steering, NamesReadBackAndOthersAreRefused) {
  for (Steering s : {Steering::Tilt, Steering::Buttons}) {
    // Starts as the other value, so a call that returned true without setting it would be caught.
    Steering back = s == Steering::Tilt ? Steering::Buttons : Steering::Tilt;
    EXPECT_TRUE(host::steeringFromName(host::steeringName(s), back));
    EXPECT_EQ(back, s);
  }
  // Starts as Buttons so that wrongly accepting "Tilt" would show as a change. The capital letter
  // alone is enough to refuse the name.
  Steering s = Steering::Buttons;
  EXPECT_FALSE(host::steeringFromName("Tilt", s));
  EXPECT_FALSE(host::steeringFromName("", s));
  EXPECT_EQ(s, Steering::Buttons);
}

}  // namespace
