#include "host/input/key_words.h"

#include "host/texts/shown_texts.h"

namespace host {

namespace {

/// A name as the player reads it, from a table of the names that read better otherwise.
template <size_t N>
std::string shownAs(const std::string& name, const shown::Label (&labels)[N]) {
  for (auto& l : labels)
    if (name == l.name) return l.label;
  return name;
}

}  // namespace

std::string keyLabel(const std::string& key) { return shownAs(key, shown::kKeyLabels); }

std::string padLabel(const std::string& button) { return shownAs(button, shown::kPadLabels); }

std::map<std::string, std::vector<std::string>> actionWords(const KeyMap& keys) {
  std::map<std::string, std::vector<std::string>> out;
  for (int i = 0; i < kActionCount; ++i) {
    const Binding& b = keys[static_cast<Action>(i)];
    std::vector<std::string>& parts = out[actionName(static_cast<Action>(i))];
    if (!b.keys.empty()) parts.push_back(keyLabel(b.keys.front()));
    if (!b.pad.empty()) parts.push_back(padLabel(b.pad));
  }
  return out;
}

}  // namespace host
