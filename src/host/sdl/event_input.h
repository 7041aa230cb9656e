#pragma once
// SDL's events as the run's input edges (host/run/input_router.h): keys by SDL's names, pad buttons,
// the mouse's left button and its moves (a hover when no button is held), fingers on the canvas,
// the back key, the window lost or sent away.
// What an event asks of the window itself (close, hide, F11, F3, F12) is handed back instead.
typedef union SDL_Event SDL_Event;

namespace host {
class InputRouter;
}

namespace host::sdl {

class Gamepads;

enum class WindowAsk { None, Quit, Hidden, Shown, Fullscreen, Counter, Screenshot };

/// Routes `e` to `input` (pads through `pads`), or says what it asks of the window.
WindowAsk routeEvent(const SDL_Event& e, InputRouter& input, Gamepads& pads);

}  // namespace host::sdl
