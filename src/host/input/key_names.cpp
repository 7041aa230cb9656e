/*
 * Matches key and pad button names regardless of case and hands back the spelling used in the
 * lists. Both lookups scan their table through find and leave out untouched when nothing matches.
 * KeyMap compares names exactly, so the returned spelling is the one to store.
 */
#include "host/input/key_names.h"

#include <cctype>
#include <iterator>

namespace host {

namespace {

const char* const kKeyNames[] = {
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T", "U",
    "V", "W", "X", "Y", "Z", "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "Space", "Return", "Escape",
    "Backspace", "Tab", "-", "=", "[", "]", "\\", ";", "'", "`", ",", ".", "/", "CapsLock", "F1", "F2", "F4",
    "F5", "F6", "F7", "F8", "F9", "F10", "Insert", "Home", "PageUp", "Delete", "End", "PageDown", "Right",
    "Left", "Down", "Up", "Keypad 0", "Keypad 1", "Keypad 2", "Keypad 3", "Keypad 4", "Keypad 5", "Keypad 6",
    "Keypad 7", "Keypad 8", "Keypad 9", "Keypad Enter", "Keypad +", "Keypad -", "Keypad *", "Keypad /",
    "Keypad .", "Left Ctrl", "Left Shift", "Left Alt", "Right Ctrl", "Right Shift", "Right Alt", "AC Back",
};
// The position is the index that padButtonNamed reports and padButtonName takes (dpleft is 13), so
// an entry put in the middle renumbers those after it.
const char* const kPadButtonNames[] = {
    "a",  "b",  "x",      "y",      "back", "guide", "start", "leftstick", "rightstick", "leftshoulder",
    "rightshoulder", "dpup", "dpdown", "dpleft", "dpright", "misc1", "paddle1", "paddle2", "paddle3", "paddle4",
    "touchpad",
};

bool sameLetters(const std::string& a, const char* b) {
  size_t i = 0;
  // tolower is undefined for negative values other than EOF, hence the casts to unsigned char.
  for (; i < a.size() && b[i]; ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  // Both must end together: Left matches the first four letters of Left Shift but is refused here.
  return i == a.size() && !b[i];
}

template <size_t N>
int find(const char* const (&names)[N], const std::string& name) {
  for (size_t i = 0; i < N; ++i)
    if (sameLetters(name, names[i])) return static_cast<int>(i);
  return -1;
}

}  // namespace

bool keyNamed(const std::string& name, std::string& out) {
  int i = find(kKeyNames, name);
  if (i < 0) return false;
  out = kKeyNames[i];
  return true;
}

bool padButtonNamed(const std::string& name, std::string& out, int* index) {
  int i = find(kPadButtonNames, name);
  if (i < 0) return false;
  out = kPadButtonNames[i];
  if (index) *index = i;
  return true;
}

std::span<const char* const> keyNames() { return kKeyNames; }

std::string padButtonName(int index) {
  return index >= 0 && index < static_cast<int>(std::size(kPadButtonNames)) ? kPadButtonNames[index] : "";
}

}  // namespace host
