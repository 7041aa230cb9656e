#include "host/services.h"

#include "host/texts/outside_text.h"

namespace host {

namespace {
constexpr const char* kKeyNames[] = {"A", "D", "Space", "Q", "Escape", "Left", "Right", "Up", "Down"};
static_assert(std::size(kKeyNames) == static_cast<size_t>(Key::Count), "a name for every Key");
constexpr size_t kMaxLogLines = 10000;
}  // namespace

const char* keyName(Key k) { return kKeyNames[static_cast<int>(k)]; }

bool keyFromName(const std::string& name, Key& out) {
  for (int i = 0; i < static_cast<int>(Key::Count); ++i)
    if (name == kKeyNames[i]) {
      out = static_cast<Key>(i);
      return true;
    }
  return false;
}

void Input::keyDown(Key k) {
  downEvents_[idx(k)] = true;
  heldNext_[idx(k)] = true;
}

void Input::keyUp(Key k) {
  upEvents_[idx(k)] = true;
  heldNext_[idx(k)] = false;
}

void Input::beginFrame() {
  for (int i = 0; i < N; ++i) {
    pressed_[i] = downEvents_[i];
    released_[i] = upEvents_[i];
    // A key pressed and released between two frames still counts as held for this one.
    held_[i] = heldNext_[i] || downEvents_[i];
    downEvents_[i] = upEvents_[i] = false;
  }
}

void Log::write(LogLevel level, const std::string& text) {
  // Lines quote names and text from files and scripts; whatever a quote missed is made safe here.
  Line line{level, outsideText(text, kMostShown)};
  if (lines_.size() >= kMaxLogLines) lines_.erase(lines_.begin(), lines_.begin() + kMaxLogLines / 2);
  lines_.push_back(line);
  if (sink_) sink_(line);
}

bool Log::contains(LogLevel level, const std::string& text) const {
  for (auto& l : lines_)
    if (l.level == level && l.text == text) return true;
  return false;
}

}  // namespace host
