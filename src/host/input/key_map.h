#pragma once
// Which physical keys and pad button do each of the player's actions. Every action takes up to two
// keys and one pad button, and a key or a button does at most one action. The game reads the
// actions as the host's keys (walking left is Key::A whatever the player pressed).
#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "host/services.h"

namespace host {

enum class Action { Left, Right, Jump, Fire, Pause, SteerLeft, SteerRight, Count };
constexpr int kActionCount = static_cast<int>(Action::Count);
constexpr size_t kKeysPerAction = 2;

/// The action's name in the settings file (`left`, `steer_right`, ...).
const char* actionName(Action a);
bool actionFromName(const std::string& name, Action& out);
/// The host key the game reads for the action.
Key actionKey(Action a);

struct Binding {
  std::vector<std::string> keys;  ///< at most kKeysPerAction key names, first the main one
  std::string pad;                ///< a pad button name, or empty
  bool operator==(const Binding&) const = default;
};

class KeyMap {
 public:
  /// Each action's host key by name (A, D, Space, Q, Escape, Left, Right); the d-pad, south, west,
  /// start and the shoulders.
  KeyMap();
  const Binding& operator[](Action a) const { return bindings_[static_cast<int>(a)]; }

  /// The action a key (or a pad button) does, by its list name.
  std::optional<Action> keyAction(const std::string& key) const;
  std::optional<Action> padAction(const std::string& button) const;

  /// Makes `key` the action's key in `slot` (0 or 1; past the keys it has, the next one). A key that
  /// did another action leaves it: that action is returned so the player can be told.
  std::optional<Action> bindKey(Action a, size_t slot, const std::string& key);
  /// The same for the pad button (empty: none).
  std::optional<Action> bindPad(Action a, const std::string& button);
  /// Sets the action's keys as a file gives them (replacing its own), moving each from where it was.
  void setKeys(Action a, const std::vector<std::string>& keys);

  bool operator==(const KeyMap&) const = default;

 private:
  std::array<Binding, kActionCount> bindings_;
};

/// The physical keys held now and the action each did when pressed, so that an action held by two
/// keys is let go with the last of them, and a key rebound while held lets go of what it pressed.
class HeldKeys {
 public:
  /// A key went down: true when no other held key does its action already.
  bool down(const std::string& key, Action a);
  /// A key went up: the action to let go, when no other held key does it.
  std::optional<Action> up(const std::string& key);
  void clear() { held_.clear(); }

 private:
  bool holds(Action a) const;
  std::map<std::string, Action> held_;
};

}  // namespace host
