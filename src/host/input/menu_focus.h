#pragma once
// Menus that keys and pads drive alone: a focus on one of the controls a screen shows (buttons that
// accept clicks, sliders), moved to the nearest control in a direction or through the screen in
// reading order, and pressed the way a finger presses it, so bound operations and sounds run as for a
// touch. Works on whatever controls a screen has, laid out on the 1280x720 design, so a window, a page
// and a headless run agree on every shape.
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace host {

class Host;
class SceneObject;

/// What a key or a pad button asks of a menu.
enum class MenuMove { Up, Down, Left, Right, Next, Previous, Press };

/// The move a key does on a menu, by its list name (arrows, Tab, Shift+Tab, Return, Space).
std::optional<MenuMove> menuKey(const std::string& key, bool shift);
/// The same for a pad button by SDL's name (the d-pad; south, "a", presses).
std::optional<MenuMove> menuPadButton(const std::string& button);
/// The direction a stick points (dead zone and hysteresis as for walking), or none.
std::optional<MenuMove> menuStick(float x, float y, std::optional<MenuMove> previous);

class MenuFocus {
 public:
  /// A held direction moves again after this long, then at every `kRepeat`.
  static constexpr float kFirstRepeat = 0.4f, kRepeat = 0.12f;

  /// Follows the UI shown now; once a frame, before its input. On a new screen the focus starts on
  /// the control that opened the one the player came back from, else on the screen's main action.
  void update(Host& host);
  /// Whether keys drive a menu now: not while a level plays (its pause button shown, time running).
  bool active() const { return active_; }
  /// A move's key went down (true: the menu took it, and it does nothing else) or up.
  bool press(Host& host, MenuMove move);
  void lift(MenuMove move);
  /// Repeats a held direction; `realDt` in seconds of the clock, so a paused game repeats too.
  void advance(Host& host, float realDt);
  /// Whether a held direction is to repeat.
  bool repeating() const { return held_.has_value(); }

  /// The focused control, when a menu is active; null otherwise.
  SceneObject* focused() const { return active_ ? focused_ : nullptr; }
  /// Whether its ring is drawn: keys or a pad moved it since the last touch or click.
  bool ringShown() const { return ringShown_ && focused(); }
  /// A touch or a click, or the keys gone elsewhere (the player left, a page took them): the ring
  /// goes until the next key.
  void hideRing() { ringShown_ = false; }
  /// Whether Tab (Shift+Tab when not `forward`) would go round past the screen's last (first)
  /// control, or finds none: where something around the game (a page) may take the focus instead.
  bool tabLeaves(bool forward) const;

  /// The UI shown now, in drawing order, without the touch controls.
  const std::vector<SceneObject*>& shown() const { return ui_; }
  /// The controls the focus can go to now, in drawing order.
  const std::vector<SceneObject*>& controls() const { return controls_; }

 private:
  void gather(Host& host);
  bool reachable(SceneObject* o) const;
  SceneObject* mainAction() const;
  SceneObject* toward(MenuMove direction) const;
  std::vector<SceneObject*> readingOrder() const;
  SceneObject* inReadingOrder(bool forward) const;
  void go(Host& host, MenuMove move);
  void activate(Host& host);
  void step(Host& host, float by);
  bool known(SceneObject* o) const;
  void enterScene(Host& host);
  void replaceLost();

  bool active_ = false;
  bool ringShown_ = false;
  bool settled_ = false;  ///< the player moved the focus on this screen, or it came back to an opener
  SceneObject* focused_ = nullptr;
  std::string pressedId_;  ///< the control last pressed on this screen
  std::vector<SceneObject*> openers_;  ///< controls that panels shown over them took the focus from
  std::vector<SceneObject*> ui_, controls_;  ///< reused from frame to frame
  long scenes_ = -1;
  std::string scene_;
  std::map<std::string, std::string> returnTo_;  ///< by screen: the id of the control that left it
  std::optional<MenuMove> held_;
  float heldFor_ = 0, nextRepeat_ = 0;
};

}  // namespace host
