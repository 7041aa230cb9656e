// The mouse as the run's input: the left button's press, drag and release are pointer edges; a
// move with no button held is a hover, which a tool over the game sees and the game never follows.
#include "host/sdl/event_input.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <optional>
#include <vector>

#include "host/headless/headless_platform.h"
#include "host/sdl/gamepads.h"
#include "support/test_host.h"

namespace {

using Phase = host::InputEdge::Phase;

// `buttons` is a mask of the buttons held during the move, not the number of one button. `which`
// is the mouse's id; the default 0 differs from SDL_TOUCH_MOUSEID, the id SDL gives a mouse it
// makes from a finger.
SDL_Event motion(Uint32 buttons, Uint32 which = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.which = which;
  e.motion.state = buttons;
  e.motion.x = 300;
  e.motion.y = 200;
  return e;
}

// Here `which` is the button's number; the mouse's id stays 0 from the zeroed event.
SDL_Event button(Uint32 type, Uint8 which) {
  SDL_Event e{};
  e.type = type;
  e.button.button = which;
  e.button.x = 300;
  e.button.y = 200;
  return e;
}

TEST(SdlMouse, TheLeftButtonsEdgesArePointersAndAMoveWithNoButtonAHover) {
  struct Case {
    const char* what;
    SDL_Event event;
    // Empty when the event must add no edge to the input.
    std::optional<Phase> phase;
  };
  // The right-button move has a mask that is not zero and is still a hover, so what counts is the
  // left button's bit.
  const Case cases[] = {
      {"a move, no button held", motion(0), Phase::Hover},
      {"a move, the left button held", motion(SDL_BUTTON_LMASK), Phase::Move},
      {"a move, only the right button held", motion(SDL_BUTTON_RMASK), Phase::Hover},
      {"the left button down", button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT), Phase::Down},
      {"the left button up", button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT), Phase::Up},
      {"the right button down", button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT), std::nullopt},
      {"a mouse SDL made of a finger", motion(SDL_BUTTON_LMASK, SDL_TOUCH_MOUSEID), std::nullopt},
  };
  testsupport::TestWorld w;
  w.enter();
  host::headless::ScriptedPlay play(w.host);
  std::vector<host::InputEdge> seen;
  // The callback keeps a reference to `seen`, which must outlive the routing below.
  play.game().input().takeFirst([&seen](const host::InputEdge& e) {
    seen.push_back(e);
    return false;
  });
  host::sdl::Gamepads pads(w.host.log());
  for (const Case& c : cases) {
    // Edges of the case before would spoil the count.
    seen.clear();
    host::sdl::routeEvent(c.event, play.game().input(), pads);
    if (!c.phase) {
      EXPECT_TRUE(seen.empty()) << c.what;
      continue;
    }
    // An assertion that stops the test, since seen[0] is read next.
    ASSERT_EQ(seen.size(), 1u) << c.what;
    EXPECT_EQ(seen[0].kind, host::InputEdge::Kind::Pointer) << c.what;
    EXPECT_EQ(seen[0].phase, *c.phase) << c.what;
    EXPECT_FLOAT_EQ(seen[0].at.x, 300) << c.what;
    EXPECT_FLOAT_EQ(seen[0].at.y, 200) << c.what;
  }
}

}  // namespace
