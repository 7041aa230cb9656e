#include "host/texts/text_check.h"

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <tuple>

#include "host/host.h"
#include "host/input/key_map.h"
#include "host/input/key_names.h"
#include "host/input/key_words.h"
#include "host/scene.h"
#include "host/texts.h"
#include "host/texts/shown_texts.h"

namespace fs = std::filesystem;

namespace host {

// Looks at UTF-8 bytes, not decoded characters: "é" (C3 A9) counts as a letter, while "12", an
// arrow or "×" (C3 97) does not.
bool wordsToTranslate(const std::string& text) {
  for (size_t i = 0; i < text.size(); ++i) {
    // std::isalpha is undefined for negative values, which a plain char above 7F may be.
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (std::isalpha(c)) return true;
    // U+00C0 to U+024F (lead bytes C3 to C9) are Latin letters, but for × and ÷.
    if (c >= 0xc3 && c <= 0xc9 && i + 1 < text.size() &&
        !(c == 0xc3 && (text[i + 1] == '\x97' || text[i + 1] == '\xb7')))
      return true;
  }
  return false;
}

namespace {

std::vector<std::string> keyLabels() {
  std::vector<std::string> out;
  for (const char* key : keyNames()) out.push_back(keyLabel(key));
  return out;
}

std::vector<std::string> padLabels() {
  std::vector<std::string> out;
  for (int i = 0; !padButtonName(i).empty(); ++i) out.push_back(padLabel(padButtonName(i)));
  return out;
}

}  // namespace

std::vector<ShownText> shownTexts(const Registry& registry, const Assets& assets) {
  std::vector<ShownText> out;
  std::set<std::tuple<std::string, float, float, float>> seen;  // a prefab's texts once, not once per level
  auto add = [&](ShownText t) {
    if (wordsToTranslate(t.text) && seen.insert({t.text, t.size, t.width, t.height}).second)
      out.push_back(std::move(t));
  };
  std::map<std::string, ShownText> boxes;  // the first object of each id, for the texts code writes there
  for (auto& [name, path] : assets.scenes) {
    Host host(registry);
    std::vector<std::string> errors;  // checkContent reports them
    auto scene = loadSceneFile(host, assets, path, errors);
    if (!scene) continue;
    std::string file = fs::path(path).lexically_relative(assets.root).string();
    for (auto& o : scene->objects()) {
      const UiControl* ui = o->ui();
      if (!ui || !ui->hasText) continue;
      ShownText box{file + ": object '" + o->name() + "'", "", ui->text.fontSize, ui->rect.w, ui->rect.h};
      boxes.try_emplace(o->name(), box);
      for (const std::string* t : {&ui->text.text, &ui->text.keys}) {
        box.text = *t;
        add(box);
      }
    }
  }
  for (const shown::DrawnText* t : shown::kDrawn) add({"the game's code", t->text, t->size, t->width, t->height});
  // The values the code fills in: the Controles screen's action names, every key and pad button.
  std::vector<std::string> actions, keys = keyLabels(), pads = padLabels();
  keys.insert(keys.end(), pads.begin(), pads.end());
  for (auto& [id, box] : boxes)
    if (id.rfind("accion_", 0) == 0) actions.push_back(box.text);
  auto valuesOf = [&](shown::Fill f) {
    return f == shown::Fill::Action ? actions : f == shown::Fill::Key ? keys : std::vector<std::string>{"00"};
  };
  // What the code writes into an object is measured in its box, where the content has that object.
  auto written = [&](const char* object, const char* text, std::vector<std::vector<std::string>> fills) {
    auto at = boxes.find(object);
    if (at == boxes.end()) return;
    ShownText t = at->second;
    t.where += " (written by the game's code)";
    t.text = text;
    t.fills = std::move(fills);
    add(t);
  };
  for (const shown::WrittenText* t : shown::kWritten)
    written(t->object, t->text, {valuesOf(t->fills[0]), valuesOf(t->fills[1]), valuesOf(t->fills[2])});
  for (const shown::Label& l : shown::kKeyLabels) written(shown::kKeyCell, l.label, {});
  for (const shown::Label& l : shown::kPadLabels) written(shown::kPadCell, l.label, {});
  return out;
}

namespace {

std::string codePoint(char32_t c) {
  char hex[16];
  std::snprintf(hex, sizeof hex, "U+%04X", static_cast<unsigned>(c));
  return hex;
}

std::string box(const ShownText& t) {
  auto n = [](float v) { return std::to_string(static_cast<int>(v)); };
  return n(t.width) + "x" + n(t.height) + " box at size " + n(t.size);
}

/// Of `values` (Spanish), the one widest in `catalog`'s language, as shown there.
std::string widest(const Texts& catalog, TextMeasure& measure, const std::vector<std::string>& values, float size) {
  std::string best;
  float most = -1;
  for (const std::string& v : values)
    if (float w = measure.width(catalog.shown(v), size); w > most) {
      most = w;
      best = catalog.shown(v);
    }
  return best;
}

/// Each action's "{word}" as the widest key and pad button of the language would show it.
std::map<std::string, std::string> widestKeys(const Texts& catalog, TextMeasure& measure, float size) {
  std::string both = widest(catalog, measure, keyLabels(), size) + " / " + widest(catalog, measure, padLabels(), size);
  std::map<std::string, std::string> words;
  for (int i = 0; i < kActionCount; ++i) words[actionName(static_cast<Action>(i))] = both;
  return words;
}

}  // namespace

std::vector<std::string> checkTexts(const std::vector<ShownText>& texts, const std::string& localeFolder,
                                    TextMeasure* measure) {
  std::vector<std::string> errors;
  std::set<char32_t> lacking;
  for (const Language& shipped : shippedLanguages()) {
    const std::string language = shipped.code, name = shipped.name;
    Texts catalog;
    std::string error;
    if (!catalog.use(language, localeFolder, error)) {
      errors.push_back(error);
      continue;
    }
    for (const ShownText& t : texts) {
      const std::string& shown = catalog.shown(t.text);
      if (language != kSourceLanguage && &shown == &t.text) {  // the catalog handed back the source
        errors.push_back(t.where + ": '" + t.text + "' has no " + name + " translation");
        continue;
      }
      if (!measure) continue;
      // What the code fills in takes the room of its widest value, in this language.
      std::string drawn = shown;
      for (size_t i = 0; !t.fills.empty() && drawn.find("{}") != std::string::npos; ++i)
        drawn = filled(drawn, widest(catalog, *measure, t.fills[std::min(i, t.fills.size() - 1)], t.size));
      if (drawn.find('{') != std::string::npos) drawn = withWords(drawn, widestKeys(catalog, *measure, t.size));
      if (!measure->fits(drawn, t.size, t.width, t.height))
        errors.push_back(t.where + ": '" + drawn + "' (" + name + ") overflows its " + box(t));
      for (char32_t c : measure->missingCharacters(drawn))
        if (lacking.insert(c).second)
          errors.push_back("the font lacks " + codePoint(c) + ", used in " + t.where + ": '" + drawn + "' (" + name +
                           ")");
    }
  }
  return errors;
}

}  // namespace host
