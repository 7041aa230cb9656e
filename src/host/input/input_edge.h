#pragma once
// One piece of input as it reaches a run (host/run/input_router.h), from a platform's events or a
// script's lines alike.
#include <cstdint>
#include <string>

#include "host/screen/view.h"

namespace host {

struct InputEdge {
  enum class Kind {
    Key,        ///< `name` as the window names it ("Escape", "Left Shift", a phone's "AC Back"); `down`, `repeat`
    PadButton,  ///< `name` as the key list names pad buttons ("a", "start", "dpleft"); `down`
    Stick,      ///< a pad's left stick now at `at` (each axis -1 to 1, y down)
    Pointer,    ///< a finger or the mouse: `pointer`, `at` on the canvas, `phase`
    Away,       ///< the player left (focus lost, minimised); `certain`: the system sent the game away
    Focus,      ///< the player has the window
  };
  /// Hover: the mouse moved with no button held (only a tool over the game looks at it).
  enum class Phase { Down, Move, Up, Hover };
  Kind kind = Kind::Key;
  std::string name;
  bool down = false;
  bool repeat = false;
  int64_t pointer = 0;
  Point at;
  Phase phase = Phase::Down;
  bool certain = false;
};

}  // namespace host
