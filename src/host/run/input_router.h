#pragma once
// The one way input reaches the game, from every platform and from scripts alike: keys by the names
// the window gives them, through the player's key map; pad buttons and the left stick; pointers on
// the canvas; the player leaving. On a menu the focus (host/input/menu_focus.h) takes its moves
// first; Escape, the back key, a pad's start and B press a level's pause button or a screen's back
// button (and skip a test ad); leaving a running level pauses it. A component given `takeFirst`
// sees every edge before all of them (a tool over the game).
#include <functional>
#include <optional>
#include <string>

#include "host/input/input_edge.h"
#include "host/input/key_map.h"
#include "host/input/key_mixer.h"
#include "host/input/menu_focus.h"
#include "host/screen/input_device.h"
#include "host/screen/pointer_router.h"
#include "host/screen/touch_editor.h"
#include "host/screen/view.h"

namespace host {

class Run;

class InputRouter {
 public:
  explicit InputRouter(Run& run);

  /// Every edge goes through here, in the order it came.
  void route(const InputEdge& e);
  /// `taker` sees each edge before the game and keeps it from the game by returning true.
  void takeFirst(std::function<bool(const InputEdge&)> taker) { first_ = std::move(taker); }

  /// A frame's events begin.
  void startFrame();
  /// The canvas pointers are on, as the controls were last laid out for it.
  void setCanvas(const Canvas& canvas);
  const Canvas& canvas() const { return canvas_; }
  /// The game keys several devices hold at once (a pad's stick holds keys through it).
  KeyMixer& keys() { return keys_; }
  /// Whether the keyboard or a pad's buttons hold `key`.
  bool held(Key key) const { return keys_.held(key, static_cast<KeySource>(kKeyboard | kPadButton)); }
  InputDevice device() const { return device_; }
  void useDevice(InputDevice device);
  /// Lets go of what keys and pad buttons hold (their bindings changed).
  void releaseKeys();

 private:
  void key(const InputEdge& e);
  void padButton(const InputEdge& e);
  void stick(const InputEdge& e);
  /// A move the menu focus takes (true), or the touch editor before it.
  bool menuMove(MenuMove move);
  void pointer(const InputEdge& e);
  /// Escape's part: skips a test ad, or presses the level's pause or the screen's back button.
  void back();
  void away(bool certain);

  Run& run_;
  Canvas canvas_;
  KeyMixer keys_;
  HeldKeys heldKeys_;
  PointerRouter pointers_;
  InputDevice device_ = InputDevice::Touch;
  bool hadFocus_ = false;     ///< the player has had the window since it last paused for their absence
  bool awayPressed_ = false;  ///< this frame's events have pressed the pause for an absence already
  bool shift_ = false;        ///< a Shift key is held (Shift+Tab goes back on a menu)
  std::optional<MenuMove> stickMove_;  ///< where the left stick points a menu's focus
  std::function<bool(const InputEdge&)> first_;
};

}  // namespace host
