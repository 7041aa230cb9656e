/*
 * Drives the pointer router with made-up contacts and checks what buttons and a slider make of
 * them. A test sends down, move and up with a contact number and a place, runs a frame, and then
 * reads the held flags, the slider's value and the counts kept by the callbacks. The number ties a
 * contact's calls together, so several can be in progress at once.
 */
#include <gtest/gtest.h>

#include "host/screen/pointer_router.h"
#include "host/screen/view.h"
#include "support/test_host.h"

namespace {

struct Buttons : testsupport::TestWorld {
  // Spans x 20 to 120 and y 600 to 700. button() runs here before the maps below are built, which
  // works because it just stores the callbacks; they first touch the maps when an event fires.
  host::SceneObject& left = button("left", {20, 600, 100, 100});
  host::SceneObject& right = button("right", {140, 600, 100, 100});
  host::SceneObject& slider = object("slider");
  std::map<std::string, int> presses, releases, clicks;
  host::PointerRouter router{host};

  Buttons() {
    auto& s = slider.addUi();
    s.rect = {800, 600, 400, 50};
    s.hasSlider = true;
    s.slider.max = 100;
    s.slider.wholeNumbers = true;
    enter();
  }
  host::SceneObject& button(const std::string& id, host::UiRect r) {
    auto& o = object(id);
    auto& ui = o.addUi();
    ui.rect = r;
    ui.hasButton = ui.hasImage = true;
    ui.button.onPressed.add([this, id] { ++presses[id]; });
    ui.button.onReleased.add([this, id] { ++releases[id]; });
    ui.button.onClick.add([this, id] { ++clicks[id]; });
    return o;
  }
  // Gathered anew for each down and up, so the router is given the objects as they are at that
  // moment.
  std::vector<host::SceneObject*> shown() { return host::shownObjects(host); }
  void down(int64_t id, float x, float y) { router.down(id, {x, y}, shown()); }
  void up(int64_t id, float x, float y) { router.up(id, {x, y}, shown()); }
  bool held(host::SceneObject& o) { return o.ui()->button.held; }
};

TEST(SdlPointers, TwoFingersHoldTwoButtonsAtOnce) {
  Buttons w;
  w.down(1, 50, 650);
  w.down(2, 190, 650);
  w.frames(1);
  EXPECT_TRUE(w.held(w.left));
  EXPECT_TRUE(w.held(w.right));
  EXPECT_EQ(w.presses["left"], 1);
  EXPECT_EQ(w.presses["right"], 1);
  w.up(1, 50, 650);
  w.frames(1);
  EXPECT_FALSE(w.held(w.left));
  EXPECT_TRUE(w.held(w.right));
  EXPECT_EQ(w.clicks["left"], 1);
  EXPECT_EQ(w.releases["right"], 0);
}

TEST(SdlPointers, ReleasingOutsideAButtonStillReleasesItWithoutAClick) {
  Buttons w;
  w.down(7, 50, 650);
  w.frames(1);
  ASSERT_TRUE(w.held(w.left));
  w.router.move(7, {600, 100});
  w.up(7, 600, 100);
  w.frames(1);
  EXPECT_FALSE(w.held(w.left));
  EXPECT_EQ(w.releases["left"], 1);
  EXPECT_EQ(w.clicks["left"], 0);
}

TEST(SdlPointers, SlidingOntoAnotherButtonNeitherPressesNorClicksIt) {
  Buttons w;
  w.down(1, 50, 650);
  // No move comes first, so the place given to up() must itself decide that this is no click.
  w.up(1, 190, 650);
  w.frames(1);
  EXPECT_EQ(w.presses["right"], 0);
  EXPECT_EQ(w.clicks["right"], 0);
  EXPECT_EQ(w.clicks["left"], 0);
  EXPECT_EQ(w.releases["left"], 1);
}

TEST(SdlPointers, AButtonHeldByTwoFingersStaysHeldUntilTheLastLifts) {
  Buttons w;
  w.down(1, 30, 650);
  w.down(2, 60, 650);
  w.up(1, 30, 650);
  w.frames(1);
  // Two contacts count as one press, and lifting the first neither releases the button nor ends
  // the hold.
  EXPECT_TRUE(w.held(w.left));
  EXPECT_EQ(w.presses["left"], 1);
  EXPECT_EQ(w.releases["left"], 0);
  w.up(2, 60, 650);
  w.frames(1);
  EXPECT_FALSE(w.held(w.left));
  EXPECT_EQ(w.releases["left"], 1);
  EXPECT_EQ(w.clicks["left"], 1);
}

TEST(SdlPointers, MouseAndFingersAreSeparateContacts) {
  Buttons w;
  w.down(host::PointerRouter::kMouse, 50, 650);
  w.down(3, 190, 650);
  w.up(3, 190, 650);
  w.frames(1);
  EXPECT_TRUE(w.held(w.left));
  EXPECT_FALSE(w.held(w.right));
  EXPECT_EQ(w.router.contacts(), 1u);
}

TEST(SdlPointers, LosingFocusReleasesEveryHeldButtonOnce) {
  Buttons w;
  w.down(1, 30, 650);
  w.down(2, 60, 650);
  w.down(3, 190, 650);
  // Two contacts hold left, yet it must hear one release, and no click, since no finger was lifted
  // on it.
  w.router.cancelAll();
  w.frames(1);
  EXPECT_FALSE(w.held(w.left));
  EXPECT_FALSE(w.held(w.right));
  EXPECT_EQ(w.releases["left"], 1);
  EXPECT_EQ(w.clicks["left"] + w.clicks["right"], 0);
}

TEST(SdlPointers, DraggingASliderSetsItsValue) {
  Buttons w;
  // The bar runs between the frame's rounded ends, half the height (25) in from each side: 825 to 1175.
  w.down(4, 812.5f, 620);
  w.frames(1);
  EXPECT_FLOAT_EQ(w.slider.ui()->slider.value, 0);
  // 912.5 is 87.5 along a bar 350 long, a quarter of the way, so the value is 25 of 100.
  w.router.move(4, {912.5f, 620});
  w.frames(1);
  EXPECT_FLOAT_EQ(w.slider.ui()->slider.value, 25);
  w.router.move(4, {1087.5f, 620});
  w.frames(1);
  EXPECT_FLOAT_EQ(w.slider.ui()->slider.value, 75);
  w.router.move(4, {5000, 0});  // far off the track keeps dragging, clamped
  w.up(4, 5000, 0);
  w.frames(1);
  EXPECT_FLOAT_EQ(w.slider.ui()->slider.value, 100);
  w.router.move(4, {800, 620});  // lifted: no longer drags
  w.frames(1);
  EXPECT_FLOAT_EQ(w.slider.ui()->slider.value, 100);
}

TEST(SdlPointers, ATapFlipsASwitchWhereverItLandsAndADragOffItDoesNothing) {
  Buttons w;
  auto& ui = w.slider.ui()->slider;
  // With whole numbers and a max of 1 the slider has two values and acts as a switch.
  ui.max = 1;
  // Taps at the end that means "off", in the middle and at the "on" end each flip it.
  for (float x : {810.0f, 1000.0f, 1190.0f, 810.0f}) {
    const float before = ui.value;
    w.down(5, x, 620);
    // A slip of 5 must still count as a tap; the value waits for the lift, as a drag may yet leave
    // the switch.
    w.router.move(5, {x + 5, 620});
    w.frames(1);
    EXPECT_FLOAT_EQ(ui.value, before) << "nothing changes before the finger lifts, at " << x;
    w.up(5, x + 5, 620);
    w.frames(1);
    EXPECT_FLOAT_EQ(ui.value, 1 - before) << "at " << x;
  }
  const float before = ui.value;
  w.down(6, 1000, 620);
  // The switch spans y 600 to 650, so 300 is well off it and the tap is dropped.
  w.up(6, 1000, 300);
  w.frames(1);
  EXPECT_FLOAT_EQ(ui.value, before) << "lifted off the switch";
}

}  // namespace
