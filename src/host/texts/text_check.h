#pragma once
// `llavero check` on the words: every text the player can see has a translation in each shipped
// language, fits its box in every language, and is drawn only with characters the font has.
#include <memory>
#include <string>
#include <vector>

#include "host/loader/scene_file.h"

namespace host {

/// A text the player can see and the box it is drawn in.
struct ShownText {
  std::string where;  ///< "scenes/inicio.json: object 'jugar'", or the code's
  std::string text;   ///< the Spanish source
  float size = 0;     ///< font pixels
  float width = 0, height = 0;
  /// What the code may fill each "{}" in turn with, as Spanish texts (the last list stands for the
  /// rest); the widest of a list in the language measured is used.
  std::vector<std::vector<std::string>> fills = {{"00"}};
};

/// A text with a letter in it (a Latin one: the game's languages), where arrows, dashes and numbers
/// filled in by code read the same in every language.
bool wordsToTranslate(const std::string& text);

/// Every text of the content (each scene's UI texts and keys wordings, prefabs included, each box
/// once) and every text the code shows.
std::vector<ShownText> shownTexts(const Registry& registry, const Assets& assets);

/// Measures texts with the font the game draws them in.
class TextMeasure {
 public:
  virtual ~TextMeasure() = default;
  /// Whether `text`, wrapped at the box's width as drawing wraps it, fits the box.
  virtual bool fits(const std::string& text, float size, float width, float height) = 0;
  /// The characters of `text` the font lacks, each once.
  virtual std::vector<char32_t> missingCharacters(const std::string& text) = 0;
  /// The width of `text` on one line.
  virtual float width(const std::string& text, float size) = 0;
};

/// Every shown text lacking a translation in a shipped language (catalogs in `localeFolder`), and,
/// with a measure, every text that overflows its box in any language and every character the font
/// lacks; one error each. A "{}" is measured at the widest of its fills, and a "{word}" naming an
/// action's keys (see `Texts::setWords`) at the widest key label and pad label of the language.
std::vector<std::string> checkTexts(const std::vector<ShownText>& texts, const std::string& localeFolder,
                                    TextMeasure* measure);

}  // namespace host
