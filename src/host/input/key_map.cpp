/*
 * Binds key and pad button names to actions, and tracks which action each held key started. KeyMap
 * keeps a key or button on one action by taking it from its old owner before giving it away.
 * HeldKeys remembers the action a key did when pressed, so a release still works when the map has
 * changed in between.
 */
#include "host/input/key_map.h"

#include <algorithm>

namespace host {

namespace {

/// An action's default key is the physical key its host key is named after (`keyName`).
struct ActionInfo {
  const char* name;
  Key key;
  const char* defaultPad;
};

// Indexed by Action's value, so the rows must stay in the enum's order.
constexpr ActionInfo kActions[kActionCount] = {
    {"left", Key::A, "dpleft"},
    {"right", Key::D, "dpright"},
    {"jump", Key::Space, "a"},
    {"fire", Key::Q, "x"},
    {"pause", Key::Escape, "start"},
    {"steer_left", Key::Left, "leftshoulder"},
    {"steer_right", Key::Right, "rightshoulder"},
};

const ActionInfo& info(Action a) { return kActions[static_cast<int>(a)]; }

}  // namespace

const char* actionName(Action a) { return info(a).name; }

bool actionFromName(const std::string& name, Action& out) {
  for (int i = 0; i < kActionCount; ++i)
    if (name == kActions[i].name) {
      out = static_cast<Action>(i);
      return true;
    }
  return false;
}

Key actionKey(Action a) { return info(a).key; }

KeyMap::KeyMap() {
  for (int i = 0; i < kActionCount; ++i) bindings_[i] = {{keyName(kActions[i].key)}, kActions[i].defaultPad};
}

std::optional<Action> KeyMap::keyAction(const std::string& key) const {
  for (int i = 0; i < kActionCount; ++i) {
    const auto& keys = bindings_[i].keys;
    if (std::find(keys.begin(), keys.end(), key) != keys.end()) return static_cast<Action>(i);
  }
  return std::nullopt;
}

std::optional<Action> KeyMap::padAction(const std::string& button) const {
  if (button.empty()) return std::nullopt;
  for (int i = 0; i < kActionCount; ++i)
    if (bindings_[i].pad == button) return static_cast<Action>(i);
  return std::nullopt;
}

std::optional<Action> KeyMap::bindKey(Action a, size_t slot, const std::string& key) {
  auto& keys = bindings_[static_cast<int>(a)].keys;
  // For an action with one key, slot 5 gives min(5, 1, 1) = 1, which appends; with two keys it
  // gives 1 as well, which replaces the second.
  slot = std::min({slot, keys.size(), kKeysPerAction - 1});
  if (auto at = std::find(keys.begin(), keys.end(), key); at != keys.end()) {
    // Already this action's: it moves to the slot, and the key there to its old place.
    if (slot < keys.size()) std::iter_swap(at, keys.begin() + static_cast<long>(slot));
    return std::nullopt;
  }
  // The old owner cannot be a here, so the erase does not disturb keys; it may leave that other
  // action with no key.
  std::optional<Action> was = keyAction(key);
  if (was) {
    auto& theirs = bindings_[static_cast<int>(*was)].keys;
    theirs.erase(std::find(theirs.begin(), theirs.end(), key));
  }
  if (slot < keys.size())
    keys[slot] = key;
  else
    keys.push_back(key);
  return was;
}

std::optional<Action> KeyMap::bindPad(Action a, const std::string& button) {
  // An empty button finds no owner, so unbinding one action does not touch others that have none.
  std::optional<Action> was = padAction(button);
  if (was) bindings_[static_cast<int>(*was)].pad.clear();
  bindings_[static_cast<int>(a)].pad = button;
  return was == a ? std::nullopt : was;
}

void KeyMap::setKeys(Action a, const std::vector<std::string>& keys) {
  bindings_[static_cast<int>(a)].keys.clear();
  // Actions that lose a key here are not reported, and a name given twice is kept once.
  for (size_t i = 0; i < keys.size() && i < kKeysPerAction; ++i) bindKey(a, i, keys[i]);
}

bool HeldKeys::holds(Action a) const {
  for (auto& [key, action] : held_)
    if (action == a) return true;
  return false;
}

bool HeldKeys::down(const std::string& key, Action a) {
  if (held_.count(key)) return false;
  bool first = !holds(a);
  held_[key] = a;
  return first;
}

std::optional<Action> HeldKeys::up(const std::string& key) {
  auto it = held_.find(key);
  if (it == held_.end()) return std::nullopt;
  Action a = it->second;
  held_.erase(it);
  // With A and Left both held for one action, the first up returns nothing and the second returns
  // the action.
  return holds(a) ? std::nullopt : std::optional<Action>(a);
}

}  // namespace host
