#pragma once
// The physical keys and pad buttons a player can bind, by the names SDL gives them (SDL_GetKeyName,
// SDL_GameControllerGetStringForButton). One list for every backend: the window resolves each name
// through SDL, a script or the settings file use the names alone.
#include <span>
#include <string>

namespace host {

/// The list's spelling of a key name written in any case ("w", "left shift"); false when the name
/// is not a bindable key. F3, F11 and F12 are left out: the window keeps them.
bool keyNamed(const std::string& name, std::string& out);
/// The same for pad buttons ("a", "start", "dpleft", "leftshoulder", ...); `index` is the button's
/// place in SDL's button order.
bool padButtonNamed(const std::string& name, std::string& out, int* index = nullptr);
/// A pad button's name by its place in SDL's order; empty past the end.
std::string padButtonName(int index);

/// Every bindable key name, for the window's check against SDL.
std::span<const char* const> keyNames();

}  // namespace host
