#include "host/settings.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <sstream>

#include "host/compat.h"
#include "host/file_replace.h"
#include "host/key_names.h"
#include "host/regular_file.h"
#include "host/services.h"
#include "host/texts.h"

namespace fs = std::filesystem;

namespace host {

namespace {

std::string trim(const std::string& s) {
  size_t a = s.find_first_not_of(" \t\r"), b = s.find_last_not_of(" \t\r");
  return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

bool percent(const std::string& v, int& out) {
  int n = 0;
  auto r = std::from_chars(v.data(), v.data() + v.size(), n);
  if (r.ec != std::errc() || r.ptr != v.data() + v.size() || n < 0 || n > 100) return false;
  out = n;
  return true;
}

bool flag(const std::string& v, bool& out) {
  if (v == "true" || v == "on" || v == "yes") out = true;
  else if (v == "false" || v == "off" || v == "no") out = false;
  else return false;
  return true;
}

/// "A", "A, Left" or nothing: the keys of an action as the file lists them. A key named "," is
/// told apart from the comma between two keys by trying each comma.
bool keyList(const std::string& v, std::vector<std::string>& out) {
  std::string one, two;
  out.clear();
  if (v.empty()) return true;
  if (keyNamed(v, one)) {
    out = {one};
    return true;
  }
  for (size_t c = v.find(','); c != std::string::npos; c = v.find(',', c + 1))
    if (keyNamed(trim(v.substr(0, c)), one) && keyNamed(trim(v.substr(c + 1)), two)) {
      out = {one, two};
      return true;
    }
  return false;
}

/// A `key_ACTION` or `pad_ACTION` line; false when the action or a name is unknown.
bool bind(KeyMap& keys, const std::string& key, const std::string& value) {
  Action a;
  if (!actionFromName(key.substr(4), a)) return false;
  if (key.rfind("pad_", 0) == 0) {
    std::string button;
    if (!value.empty() && !padButtonNamed(value, button)) return false;
    keys.bindPad(a, button);  // empty: no button
    return true;
  }
  std::vector<std::string> list;
  if (!keyList(value, list)) return false;
  keys.setKeys(a, list);
  return true;
}

/// "X, Y": a dragged touch button's centre, on the design canvas.
bool place(const std::string& v, TouchLayout::Place& out) {
  auto comma = v.find(',');
  if (comma == std::string::npos) return false;
  std::string x = trim(v.substr(0, comma)), y = trim(v.substr(comma + 1));
  TouchLayout::Place p;
  auto rx = std::from_chars(x.data(), x.data() + x.size(), p.x);
  auto ry = std::from_chars(y.data(), y.data() + y.size(), p.y);
  if (rx.ec != std::errc() || rx.ptr != x.data() + x.size() || ry.ec != std::errc() || ry.ptr != y.data() + y.size())
    return false;
  if (!(p.x >= 0 && p.x <= 1280 && p.y >= 0 && p.y <= 720)) return false;
  out = p;
  return true;
}

bool touchLine(TouchLayout& t, const std::string& key, const std::string& value) {
  if (key == "touch_size") return touchSizeFromName(value, t.size);
  if (key == "touch_left_handed") return flag(value, t.leftHanded);
  if (key == "touch_opacity") {
    int n = 0;
    if (!percent(value, n) || n < TouchLayout::kMinOpacity) return false;
    t.opacity = n;
    return true;
  }
  const std::string at = "touch_at_";
  if (key.rfind(at, 0) != 0 || key.size() == at.size()) return false;
  TouchLayout::Place p;
  if (!place(value, p)) return false;
  t.places[key.substr(at.size())] = p;
  return true;
}

bool bindingLine(const std::string& key) { return key.rfind("key_", 0) == 0 || key.rfind("pad_", 0) == 0; }

/// One setting by its name in the file; false when the name is unknown or the value does not fit.
bool set(Settings& s, const std::string& key, const std::string& value) {
  if (bindingLine(key)) return bind(s.keys, key, value);
  if (key.rfind("touch_", 0) == 0) return touchLine(s.touch, key, value);
  if (key == "music_volume") return percent(value, s.musicVolume);
  if (key == "effects_volume") return percent(value, s.effectsVolume);
  if (key == "reduce_flashing") return flag(value, s.reduceFlashing);
  if (key == "fullscreen") return flag(value, s.fullscreen);
  if (key == "steering") return steeringFromName(value, s.steering);
  if (key == "language" && std::count(kLanguages.begin(), kLanguages.end(), value)) {
    s.language = value;
    return true;
  }
  return false;
}

}  // namespace

bool flashes(const std::string& sprite) { return sprite.find("fx_death") != std::string::npos; }

bool isMusic(const std::string& clip) { return fs::path(clip).filename().string().rfind("musica", 0) == 0; }

Settings parseSettings(const std::string& text, std::vector<std::string>* warnings) {
  Settings s;
  std::istringstream in(text);
  int n = 0;
  for (std::string line; std::getline(in, line);) {
    ++n;
    line = trim(line);
    auto eq = line.find('=');
    if (line.empty() || line[0] == '#' || eq == std::string::npos) continue;
    std::string key = trim(line.substr(0, eq));
    // A binding the player wrote by hand is worth a word when it is not taken; the rest stay quiet.
    if (!set(s, key, trim(line.substr(eq + 1))) && bindingLine(key) && warnings)
      warnings->push_back("line " + std::to_string(n) + ": '" + line + "' names no action, key or pad button; " +
                          "that action keeps its default");
  }
  return s;
}

std::string formatSettings(const Settings& s) {
  std::ostringstream out;
  out << "# Llavero's settings for this computer (the game's progress is in datos.dat).\n"
      << "music_volume=" << s.musicVolume << "\n"
      << "effects_volume=" << s.effectsVolume << "\n"
      << "reduce_flashing=" << (s.reduceFlashing ? "true" : "false") << "\n"
      << "fullscreen=" << (s.fullscreen ? "true" : "false") << "\n"
      << "steering=" << steeringName(s.steering) << "\n";
  for (int i = 0; i < kActionCount; ++i) {
    const Binding& b = s.keys[static_cast<Action>(i)];
    out << "key_" << actionName(static_cast<Action>(i)) << "=";
    for (size_t k = 0; k < b.keys.size(); ++k) out << (k ? ", " : "") << b.keys[k];
    out << "\n";
  }
  for (int i = 0; i < kActionCount; ++i)
    out << "pad_" << actionName(static_cast<Action>(i)) << "=" << s.keys[static_cast<Action>(i)].pad << "\n";
  out << "touch_size=" << touchSizeName(s.touch.size) << "\n"
      << "touch_opacity=" << s.touch.opacity << "\n"
      << "touch_left_handed=" << (s.touch.leftHanded ? "true" : "false") << "\n";
  for (auto& [name, p] : s.touch.places) out << "touch_at_" << name << "=" << p.x << ", " << p.y << "\n";
  if (!s.language.empty()) out << "language=" << s.language << "\n";
  return out.str();
}

Settings loadSettings(const std::string& folder, Log& log) {
  if (folder.empty()) return {};  // no save folder: nothing to read
  // A settings file is a few lines; anything larger is not one.
  constexpr size_t kMaxBytes = 64 * 1024;
  const std::string path = (fs::path(folder) / kSettingsFile).string();
  std::string text, error;
  switch (readRegularFile(path, kMaxBytes, text, error)) {
    case ReadResult::Ok: break;
    case ReadResult::Missing: return {};
    case ReadResult::TooLarge: log.warning(error + "; using the default settings"); return {};
    case ReadResult::Unreadable: log.error(error + "; using the default settings"); return {};
  }
  std::vector<std::string> warnings;
  Settings s = parseSettings(text, &warnings);
  for (const auto& w : warnings) log.warning(path + ": " + w);
  return s;
}

bool saveSettings(const std::string& folder, const Settings& s, Log& log) {
  const std::string path = (fs::path(folder) / kSettingsFile).string();
  // No folder, or something not ours at the name (loading has said so): nothing is written.
  if (folder.empty() || notARegularFile(path)) return false;
  // The same synced, link-safe replace as the save, so a power cut never leaves the settings empty.
  FileStamp written;
  std::string error;
  if (replaceFile(path, formatSettings(s), written, error)) return true;
  log.warning(error);
  return false;
}

bool applySetting(Settings& s, const std::string& name, const std::string& value, std::string& error) {
  std::string key = name;
  for (char& c : key)
    if (c == '-') c = '_';
  if (key != "music_volume" && key != "effects_volume" && key != "reduce_flashing") {
    error = "unknown setting '" + name + "'";
    return false;
  }
  if (!set(s, key, value)) {
    error = "--" + name + (key == "reduce_flashing" ? " needs on or off" : " needs a whole number from 0 to 100") +
            ", got '" + value + "'";
    return false;
  }
  return true;
}

}  // namespace host
