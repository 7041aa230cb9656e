#pragma once
// The check's measure of texts with the font the window draws them in (SDL2_ttf), wrapped as the
// text cache wraps them when drawing at the canvas's own size.
#include <map>
#include <string>
#include <vector>

#include "host/texts/text_check.h"

typedef struct _TTF_Font TTF_Font;

namespace host::sdl {

class FontMeasure : public TextMeasure {
 public:
  /// The game's font for the content at `assetsRoot` (see findFont); `ok()` is false without one.
  explicit FontMeasure(const std::string& assetsRoot);
  ~FontMeasure() override;
  FontMeasure(const FontMeasure&) = delete;
  FontMeasure& operator=(const FontMeasure&) = delete;

  bool ok() const { return !path_.empty(); }
  const std::string& path() const { return path_; }
  bool fits(const std::string& text, float size, float width, float height) override;
  std::vector<char32_t> missingCharacters(const std::string& text) override;
  float width(const std::string& text, float size) override;

 private:
  TTF_Font* font(int pixelSize);

  std::string path_;
  bool ttf_ = false;
  std::map<int, TTF_Font*> fonts_;
};

}  // namespace host::sdl
