#include "host/settings.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "host/file_replace.h"
#include "host/services.h"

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

/// One setting by its name in the file; false when the name is unknown or the value does not fit.
bool set(Settings& s, const std::string& key, const std::string& value) {
  if (key == "music_volume") return percent(value, s.musicVolume);
  if (key == "effects_volume") return percent(value, s.effectsVolume);
  if (key == "reduce_flashing") return flag(value, s.reduceFlashing);
  if (key == "fullscreen") return flag(value, s.fullscreen);
  if (key == "steering") return steeringFromName(value, s.steering);
  return false;
}

}  // namespace

bool flashes(const std::string& sprite) { return sprite.find("fx_death") != std::string::npos; }

bool isMusic(const std::string& clip) { return fs::path(clip).filename().string().rfind("musica", 0) == 0; }

Settings parseSettings(const std::string& text) {
  Settings s;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    line = trim(line);
    auto eq = line.find('=');
    if (line.empty() || line[0] == '#' || eq == std::string::npos) continue;
    set(s, trim(line.substr(0, eq)), trim(line.substr(eq + 1)));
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
  return out.str();
}

Settings loadSettings(const std::string& folder, Log& log) {
  fs::path path = fs::path(folder) / kSettingsFile;
  std::error_code ec;
  if (!fs::exists(path, ec)) return {};
  std::ifstream in(path, std::ios::binary);
  // A settings file is a few lines; anything larger is not one.
  constexpr std::streamsize kMaxBytes = 64 * 1024;
  std::string text(kMaxBytes, '\0');
  in.read(text.data(), kMaxBytes);
  if (in.bad() || in.gcount() == kMaxBytes) {
    log.warning("cannot read " + path.string() + "; using the default settings");
    return {};
  }
  text.resize(static_cast<size_t>(in.gcount()));
  return parseSettings(text);
}

bool saveSettings(const std::string& folder, const Settings& s, Log& log) {
  // The same synced, link-safe replace as the save, so a power cut never leaves the settings empty.
  FileStamp written;
  std::string error;
  if (replaceFile((fs::path(folder) / kSettingsFile).string(), formatSettings(s), written, error)) return true;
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
