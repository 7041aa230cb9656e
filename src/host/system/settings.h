#pragma once
// What a player sets for this computer rather than for the game: the volumes, reduced flashing,
// fullscreen, how chapter two is steered and the language. They live in a small text file beside the save
// (`settings.ini`, one `key=value` a line), never in the save file itself.
#include <string>
#include <vector>

#include "host/input/key_map.h"
#include "host/input/steering.h"
#include "host/input/touch_layout.h"

namespace host {

class Log;

struct Settings {
  int musicVolume = 100;    ///< percent, 0 to 100
  int effectsVolume = 100;  ///< percent, 0 to 100
  bool reduceFlashing = false;  ///< the glitch and the death flash drawn faint and still
  bool fullscreen = false;
  Steering steering = Steering::Tilt;
  KeyMap keys;
  TouchLayout touch;
  std::string language;  ///< a shipped language's code; empty: the system's
  bool operator==(const Settings&) const = default;
};

/// With reduced flashing, the glitch and the death flash are drawn at this part of their strength.
constexpr float kReducedFlash = 0.25f;
/// Whether a sprite is a flash (the death effect, "fx_death" in its name).
bool flashes(const std::string& sprite);
/// Whether a sound is music (its clip name starts with "musica"); the rest are effects.
bool isMusic(const std::string& clip);

/// Reads settings text. A line that cannot be read, an unknown key or a value out of range leaves
/// that setting at its default; nothing here fails. A key or pad line naming no action, key or
/// button adds a warning naming its line. Bindings apply in file order, each key leaving the action
/// it did before, so no key ever does two actions.
Settings parseSettings(const std::string& text, std::vector<std::string>* warnings = nullptr);
std::string formatSettings(const Settings& s);
/// The settings file `text` edited to hold `s`: only the lines of settings that differ are rewritten
/// (the last line of a key, which is the one that counts) or added at the end, and lines of settings
/// no longer written are taken out; comments, blank lines, unknown keys and their order stay.
std::string editSettings(const std::string& text, const Settings& s);

/// The settings in `folder`; defaults when there is no file or no folder (""), and one error when it
/// is refused: only a regular file of at most 64 KiB of text is read (host/files/regular_file.h),
/// and a refused one is never written over. The warnings of its lines come as one line naming the
/// file, how many lines were not read and the first few.
Settings loadSettings(const std::string& folder, Log& log);
/// Edits them into the file in `folder` (editSettings; a new file holds them all) through a temporary
/// file, so a crash leaves the old file or the new one. Writes nothing without a folder, nor over
/// something there that loading refuses.
bool saveSettings(const std::string& folder, const Settings& s, Log& log);

/// Whether `--NAME VALUE` sets a setting for a run (and keeps it): "music-volume", "effects-volume",
/// "reduce-flashing" (on/off), the file's keys with - for _.
bool commandLineSetting(const std::string& name);
/// Applies one of those; false with `error` set when the name or the value is not one of those.
bool applySetting(Settings& s, const std::string& name, const std::string& value, std::string& error);

}  // namespace host
