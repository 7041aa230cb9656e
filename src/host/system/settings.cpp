#include "host/system/settings.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <sstream>

#include "host/compat.h"
#include "host/files/file_replace.h"
#include "host/files/regular_file.h"
#include "host/input/key_names.h"
#include "host/texts/number_text.h"
#include "host/services.h"
#include "host/texts.h"
#include "host/texts/outside_text.h"

namespace fs = std::filesystem;

namespace host {

namespace {

std::string trim(const std::string& s) {
  size_t a = s.find_first_not_of(" \t\r"), b = s.find_last_not_of(" \t\r");
  return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

/// A whole number from `least` to 100.
bool percent(const std::string& v, int least, int& out) {
  int n = 0;
  if (!readNumber(v, n) || n < least || n > 100) return false;
  out = n;
  return true;
}

bool flag(const std::string& v, bool& out) {
  if (v == "true" || v == "on" || v == "yes") out = true;
  else if (v == "false" || v == "off" || v == "no") out = false;
  else return false;
  return true;
}

// How each kind of value is read from its line and written back; a value that does not fit is not
// read. `needs` says what a value given on the command line must be.
struct Volume {
  static constexpr const char* needs = "a whole number from 0 to 100";
  static bool read(const std::string& v, int& out) { return percent(v, 0, out); }
  static std::string write(int v) { return std::to_string(v); }
};
struct Opacity {
  static bool read(const std::string& v, int& out) { return percent(v, TouchLayout::kMinOpacity, out); }
  static std::string write(int v) { return std::to_string(v); }
};
struct Flag {
  static constexpr const char* needs = "on or off";
  static bool read(const std::string& v, bool& out) { return flag(v, out); }
  static std::string write(bool v) { return v ? "true" : "false"; }
};
struct SteeringName {
  static bool read(const std::string& v, Steering& out) { return steeringFromName(v, out); }
  static std::string write(Steering v) { return steeringName(v); }
};
struct TouchSize {
  static bool read(const std::string& v, int& out) { return touchSizeFromName(v, out); }
  static std::string write(int v) { return touchSizeName(v); }
};
struct Language {
  static bool read(const std::string& v, std::string& out) {
    if (!ships(v)) return false;
    out = v;
    return true;
  }
  static std::string write(const std::string& v) { return v; }  // none chosen: no line
};

struct Line {
  const char* key;
  bool (*read)(Settings&, const std::string&);
  std::string (*write)(const Settings&);
  const char* needs;  ///< null: the command line does not set it
};

template <class Kind>
constexpr const char* needsOf(bool commandLine) {
  if constexpr (requires { Kind::needs; }) return commandLine ? Kind::needs : nullptr;
  return nullptr;
}

#define LLAVERO_LINE(key, member, Kind, commandLine)                                  \
  Line{#key, [](Settings& s, const std::string& v) { return Kind::read(v, s.member); }, \
       [](const Settings& s) { return Kind::write(s.member); }, needsOf<Kind>(commandLine)}

// Every single setting of the file, written once, in the order the file has them:
//   (key in the file, member of Settings, kind of value, whether --KEY, with - for _, sets it for a run)
// Reading, writing and the command line all go through this table. The key and pad bindings and the
// touch buttons' places are families of lines (key_ACTION, pad_ACTION, touch_at_BUTTON), read and
// written beside it.
// clang-format off
constexpr Line kLines[] = {
    LLAVERO_LINE(music_volume, musicVolume, Volume, true),
    LLAVERO_LINE(effects_volume, effectsVolume, Volume, true),
    LLAVERO_LINE(reduce_flashing, reduceFlashing, Flag, true),
    LLAVERO_LINE(fullscreen, fullscreen, Flag, false),  // --fullscreen and --windowed set it
    LLAVERO_LINE(steering, steering, SteeringName, false),
    LLAVERO_LINE(touch_size, touch.size, TouchSize, false),
    LLAVERO_LINE(touch_opacity, touch.opacity, Opacity, false),
    LLAVERO_LINE(touch_left_handed, touch.leftHanded, Flag, false),
    LLAVERO_LINE(language, language, Language, false),
};
// clang-format on
#undef LLAVERO_LINE

const Line* lineOf(const std::string& key) {
  for (const Line& l : kLines)
    if (key == l.key) return &l;
  return nullptr;
}

/// A command-line option's setting: `music-volume` is the file's `music_volume`.
std::string settingKey(const std::string& option) {
  std::string key = option;
  std::replace(key.begin(), key.end(), '-', '_');
  return key;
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
  if (!readNumber(x, p.x) || !readNumber(y, p.y)) return false;
  if (!(p.x >= 0 && p.x <= 1280 && p.y >= 0 && p.y <= 720)) return false;
  out = p;
  return true;
}

constexpr std::string_view kPlaceLine = "touch_at_";

/// A `touch_at_BUTTON` line.
bool placeLine(TouchLayout& t, const std::string& key, const std::string& value) {
  TouchLayout::Place p;
  if (key.size() == kPlaceLine.size() || !place(value, p)) return false;
  t.places[key.substr(kPlaceLine.size())] = p;
  return true;
}

bool bindingLine(const std::string& key) { return key.rfind("key_", 0) == 0 || key.rfind("pad_", 0) == 0; }

/// The key of a settings line; empty for a comment, a blank line or one without "=".
std::string keyOfLine(const std::string& line) {
  std::string t = trim(line);
  auto eq = t.find('=');
  return t.empty() || t[0] == '#' || eq == std::string::npos ? "" : trim(t.substr(0, eq));
}

/// Whether `key` is one of the settings' own (a single setting, a binding of an action, a button's place).
bool knownKey(const std::string& key) {
  Action a;
  if (bindingLine(key)) return actionFromName(key.substr(4), a);
  return key.rfind(kPlaceLine, 0) == 0 || lineOf(key);
}

/// The lines formatSettings writes for `s`, by key.
std::map<std::string, std::string> settingLines(const Settings& s) {
  std::map<std::string, std::string> out;
  std::istringstream in(formatSettings(s));
  for (std::string line; std::getline(in, line);)
    if (std::string key = keyOfLine(line); !key.empty()) out[key] = line;
  return out;
}

/// One setting by its name in the file; false when the name is unknown or the value does not fit.
bool set(Settings& s, const std::string& key, const std::string& value) {
  if (bindingLine(key)) return bind(s.keys, key, value);
  if (key.rfind(kPlaceLine, 0) == 0) return placeLine(s.touch, key, value);
  const Line* l = lineOf(key);
  return l && l->read(s, value);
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
      warnings->push_back("line " + std::to_string(n) + ": '" + outsideText(line) + "' names no action, key or pad button; " +
                          "that action keeps its default");
  }
  return s;
}

std::string formatSettings(const Settings& s) {
  std::ostringstream out;
  out << "# Llavero's settings for this computer (the game's progress is in datos.dat).\n";
  for (const Line& l : kLines)
    if (std::string v = l.write(s); !v.empty()) out << l.key << "=" << v << "\n";
  for (int i = 0; i < kActionCount; ++i) {
    const Binding& b = s.keys[static_cast<Action>(i)];
    out << "key_" << actionName(static_cast<Action>(i)) << "=";
    for (size_t k = 0; k < b.keys.size(); ++k) out << (k ? ", " : "") << b.keys[k];
    out << "\n";
  }
  for (int i = 0; i < kActionCount; ++i)
    out << "pad_" << actionName(static_cast<Action>(i)) << "=" << s.keys[static_cast<Action>(i)].pad << "\n";
  for (auto& [name, p] : s.touch.places) out << kPlaceLine << name << "=" << p.x << ", " << p.y << "\n";
  return out.str();
}

std::string editSettings(const std::string& text, const Settings& s) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  std::map<std::string, size_t> last;  // each key's last line, the one that counts
  for (size_t i = 0; i < lines.size(); ++i)
    if (std::string key = keyOfLine(lines[i]); !key.empty()) last[key] = i;
  const auto was = settingLines(parseSettings(text)), now = settingLines(s);
  std::vector<std::string> added;
  for (auto& [key, line] : now) {
    if (auto before = was.find(key); before != was.end() && before->second == line) continue;
    if (auto at = last.find(key); at != last.end()) lines[at->second] = line;
    else added.push_back(line);
  }
  std::string out;
  for (const std::string& line : lines) {
    std::string key = keyOfLine(line);
    // A setting no longer written (the language back to the system's, a button back in its place).
    if (!key.empty() && was.count(key) && !now.count(key)) continue;
    out += line + "\n";
  }
  for (const std::string& line : added) out += line + "\n";
  if (parseSettings(out) == s) return out;
  // Bindings apply in file order, so a kept line can still take a key from a changed one: then the
  // settings' own lines are written again after the player's comments and unknown lines.
  std::string kept;
  for (const std::string& line : lines)
    if (!knownKey(keyOfLine(line))) kept += line + "\n";
  return kept + formatSettings(s);
}

namespace {

/// The settings file's text, or why it is refused: only a regular file of a few lines of text is
/// settings, and the game never writes over one it refuses.
ReadResult readSettingsFile(const std::string& path, std::string& text, std::string& error) {
  constexpr size_t kMaxBytes = 64 * 1024;
  ReadResult r = readRegularFile(path, kMaxBytes, text, error);
  if (r == ReadResult::Ok && text.find('\0') != std::string::npos) {
    error = path + " is not text (it holds a zero byte)";
    r = ReadResult::Unreadable;
  }
  return r;
}

}  // namespace

Settings loadSettings(const std::string& folder, Log& log) {
  if (folder.empty()) return {};  // no save folder: nothing to read
  const std::string path = (fs::path(folder) / kSettingsFile).string();
  std::string text, error;
  switch (readSettingsFile(path, text, error)) {
    case ReadResult::Ok: break;
    case ReadResult::Missing: return {};
    case ReadResult::TooLarge:
    case ReadResult::Unreadable:
      log.error(error + "; using the default settings, and settings will not be saved until it is fixed");
      return {};
  }
  std::vector<std::string> warnings;
  Settings s = parseSettings(text, &warnings);
  if (!warnings.empty()) {
    // One line however many: a file of thousands of bad lines must not flood every start.
    constexpr size_t kNamed = 3;
    std::string line = path + ": " + std::to_string(warnings.size()) + (warnings.size() == 1 ? " line" : " lines") +
                       " not read: ";
    for (size_t i = 0; i < std::min(warnings.size(), kNamed); ++i) line += (i ? "; " : "") + warnings[i];
    if (warnings.size() > kNamed) line += "; and " + std::to_string(warnings.size() - kNamed) + " more";
    log.warning(line);
  }
  return s;
}

bool saveSettings(const std::string& folder, const Settings& s, Log& log) {
  if (folder.empty()) return false;
  const std::string path = (fs::path(folder) / kSettingsFile).string();
  std::string text, error;
  ReadResult r = readSettingsFile(path, text, error);
  // Something not ours at the name, or a file refused (loading has said so): nothing is written.
  if (r != ReadResult::Ok && r != ReadResult::Missing) return false;
  std::string edited = r == ReadResult::Missing ? formatSettings(s) : editSettings(text, s);
  if (r == ReadResult::Ok && edited == text) return true;
  // The same synced, link-safe replace as the save, so a power cut never leaves the settings empty.
  FileStamp written;
  if (replaceFile(path, edited, written, error)) return true;
  log.warning(error);
  return false;
}

bool commandLineSetting(const std::string& option) {
  const Line* l = lineOf(settingKey(option));
  return l && l->needs;
}

bool applySetting(Settings& s, const std::string& name, const std::string& value, std::string& error) {
  const Line* l = lineOf(settingKey(name));
  if (!l || !l->needs) {
    error = "unknown setting '" + name + "'";
    return false;
  }
  if (!l->read(s, value)) {
    error = "--" + name + " needs " + l->needs + ", got '" + value + "'";
    return false;
  }
  return true;
}

}  // namespace host
