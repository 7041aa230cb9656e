/*
 * Translates SDL events into input edges for the router and hands back what an event asks of the
 * window itself. routeEvent sorts by event type: keys, the mouse's left button and fingers become
 * edges here, window events go through windowEvent, and types without a case go to the pads. An
 * edge is built and routed within one call, and no state is kept here between events. None means
 * the window has nothing to do.
 */
#include "host/sdl/event_input.h"

#include <SDL.h>

#include <optional>

#include "host/run/input_router.h"
#include "host/sdl/gamepads.h"

namespace host::sdl {

namespace {

/// F11 (or Alt+Enter), F3 and F12 belong to the window, never to the game.
WindowAsk windowKey(const SDL_Keysym& k) {
  // Both Enter keys count, but only with Alt held; plain Enter gives None and goes on to the game
  // as a key.
  const bool enter = k.sym == SDLK_RETURN || k.sym == SDLK_KP_ENTER;
  if (k.sym == SDLK_F11 || (enter && (k.mod & KMOD_ALT))) return WindowAsk::Fullscreen;
  if (k.sym == SDLK_F3) return WindowAsk::Counter;
  if (k.sym == SDLK_F12) return WindowAsk::Screenshot;
  return WindowAsk::None;
}

WindowAsk key(const SDL_KeyboardEvent& e, InputRouter& input) {
  const bool down = e.type == SDL_KEYDOWN;
  // Asked on the first press alone, so that holding F11 does not toggle the window again with each
  // repeat.
  if (down && !e.repeat)
    if (WindowAsk ask = windowKey(e.keysym); ask != WindowAsk::None) return ask;
  InputEdge edge;
  edge.name = SDL_GetKeyName(e.keysym.sym);
  edge.down = down;
  edge.repeat = e.repeat != 0;
  input.route(edge);
  return WindowAsk::None;
}

/// Where a mouse's left button went down or up, or the mouse moved; nothing for the other buttons
/// and for a mouse SDL makes up from a finger.
std::optional<Point> leftMouse(const SDL_Event& e) {
  if (e.type == SDL_MOUSEMOTION) {
    if (e.motion.which == SDL_TOUCH_MOUSEID) return std::nullopt;
    return Point{static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)};
  }
  if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return std::nullopt;
  return Point{static_cast<float>(e.button.x), static_cast<float>(e.button.y)};
}

// The phase follows from the event type. `held` matters for motion alone, where it tells a drag
// (Move) from a bare move (Hover); fingers leave it true, since a moving finger is touching.
void pointer(InputRouter& input, int64_t id, Point at, Uint32 type, bool held = true) {
  InputEdge edge;
  edge.kind = InputEdge::Kind::Pointer;
  edge.pointer = id;
  edge.at = at;
  edge.phase = type == SDL_MOUSEBUTTONDOWN || type == SDL_FINGERDOWN ? InputEdge::Phase::Down
               : type == SDL_MOUSEBUTTONUP || type == SDL_FINGERUP   ? InputEdge::Phase::Up
               : held                                                ? InputEdge::Phase::Move
                                                                     : InputEdge::Phase::Hover;
  input.route(edge);
}

void away(InputRouter& input, bool certain = false) {
  InputEdge edge;
  edge.kind = InputEdge::Kind::Away;
  edge.certain = certain;
  input.route(edge);
}

WindowAsk windowEvent(const SDL_WindowEvent& e, InputRouter& input) {
  switch (e.event) {
    case SDL_WINDOWEVENT_MINIMIZED:
    // The game hears that the player is away before the caller learns that the window is hidden.
    // Losing the focus sends the same edge but returns None, as the window may still be in view.
    case SDL_WINDOWEVENT_HIDDEN: away(input); return WindowAsk::Hidden;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_MAXIMIZED: return WindowAsk::Shown;
    case SDL_WINDOWEVENT_FOCUS_GAINED: {
      InputEdge edge;
      edge.kind = InputEdge::Kind::Focus;
      input.route(edge);
      break;
    }
    case SDL_WINDOWEVENT_FOCUS_LOST: away(input); break;
    default: break;
  }
  return WindowAsk::None;
}

}  // namespace

WindowAsk routeEvent(const SDL_Event& e, InputRouter& input, Gamepads& pads) {
  switch (e.type) {
    case SDL_QUIT: return WindowAsk::Quit;
    // The system sent the game away (background, a phone turned upright): it counts even before the
    // window has had the focus.
    case SDL_APP_WILLENTERBACKGROUND: away(input, true); break;
    case SDL_WINDOWEVENT: return windowEvent(e.window, input);
    case SDL_KEYDOWN:
    case SDL_KEYUP: return key(e.key, input);
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
      if (std::optional<Point> at = leftMouse(e))
        pointer(input, PointerRouter::kMouse, *at, e.type,
                e.type != SDL_MOUSEMOTION || (e.motion.state & SDL_BUTTON_LMASK));
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
      // SDL gives finger positions as fractions from 0 to 1, not in pixels as for the mouse, so
      // they are scaled to the canvas first.
      pointer(input, static_cast<int64_t>(e.tfinger.fingerId), fingerToCanvas(e.tfinger.x, e.tfinger.y, input.canvas()),
              e.type);
      break;
    default: pads.handle(e, input); break;
  }
  return WindowAsk::None;
}

}  // namespace host::sdl
