#pragma once
// Keys and pad buttons as the player reads them, and the words a prompt uses for the player's own
// bindings ("{fire}" is the fire action's key and pad button).
#include <map>
#include <string>
#include <vector>

#include "host/input/key_map.h"

namespace host {

/// A key as its keycap shows it (Spanish; "Space" is "Espacio", "Left" an arrow).
std::string keyLabel(const std::string& key);
/// A pad button as the pad's face shows it.
std::string padLabel(const std::string& button);

/// For each action, by its settings name, its main key and its pad button as labels: the words
/// `Texts::setWords` fills a prompt's "{fire}" or "{steer_left}" with.
std::map<std::string, std::vector<std::string>> actionWords(const KeyMap& keys);

}  // namespace host
