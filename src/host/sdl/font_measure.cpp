/*
 * Measures texts with SDL_ttf, so that the text check can tell whether they fit their boxes and
 * which characters the font lacks. A font is opened once per rounded pixel size and kept until the
 * measure is destroyed. The C entry point builds a measure for its one call and appends what the
 * check finds to the caller's list.
 */
#include "host/sdl/font_measure.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <sstream>

#include "host/sdl/text_cache.h"

namespace host::sdl {

namespace {

/// The code points of UTF-8 text; a broken sequence reads as U+FFFD.
std::vector<char32_t> codePoints(const std::string& text) {
  std::vector<char32_t> out;
  for (size_t i = 0; i < text.size();) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xe ? 2 : (c >> 3) == 0x1e ? 3 : -1;
    if (extra < 0 || i + extra >= text.size()) {
      out.push_back(0xfffd);
      ++i;
      continue;
    }
    // The lead byte gives 5, 4 or 3 bits and each later byte adds 6: for C3 A9 the lead gives 3,
    // and 3 << 6 | 0x29 is 0xE9.
    char32_t cp = extra == 0 ? c : c & (0x3f >> extra);
    for (int k = 1; k <= extra; ++k) cp = cp << 6 | (static_cast<unsigned char>(text[i + k]) & 0x3f);
    out.push_back(cp);
    i += extra + 1;
  }
  return out;
}

}  // namespace

FontMeasure::FontMeasure(const std::string& assetsRoot) {
  ttf_ = TTF_Init() == 0;
  // The path stays empty when SDL_ttf does not start, so ok() covers that failure too.
  if (ttf_) path_ = findFont(assetsRoot);
}

FontMeasure::~FontMeasure() {
  for (auto& [size, f] : fonts_)
    if (f) TTF_CloseFont(f);
  if (ttf_) TTF_Quit();
}

TTF_Font* FontMeasure::font(int pixelSize) {
  // A size that failed to open stays in the map as null, so it is not tried again.
  auto [it, added] = fonts_.try_emplace(pixelSize, nullptr);
  if (added) it->second = TTF_OpenFont(path_.c_str(), pixelSize);
  return it->second;
}

bool FontMeasure::fits(const std::string& text, float size, float width, float height) {
  if (text.empty()) return true;
  TTF_Font* f = font(static_cast<int>(std::lround(size)));
  if (!f) return false;
  int w = static_cast<int>(std::lround(width));
  // A word wider than the box is cut by the wrapping, whatever the height.
  std::istringstream words(text);
  for (std::string word; words >> word;) {
    int ww = 0, wh = 0;
    if (TTF_SizeUTF8(f, word.c_str(), &ww, &wh) != 0 || ww > w) return false;
  }
  // Rendered rather than estimated, so that SDL_ttf's own line breaks decide the height. The limit
  // is at least 1, because a negative width would turn into a huge unsigned one.
  SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), SDL_Color{255, 255, 255, 255},
                                                  static_cast<Uint32>(std::max(w, 1)));
  if (!s) return false;
  bool inside = s->w <= w && s->h <= height;
  SDL_FreeSurface(s);
  return inside;
}

float FontMeasure::width(const std::string& text, float size) {
  TTF_Font* f = font(static_cast<int>(std::lround(size)));
  int w = 0, h = 0;
  if (!f || TTF_SizeUTF8(f, text.c_str(), &w, &h) != 0) return 0;
  return static_cast<float>(w);
}

std::vector<char32_t> FontMeasure::missingCharacters(const std::string& text) {
  std::vector<char32_t> out;
  // One fixed size serves, since the glyphs a scalable font provides do not depend on it. Without
  // a font, each character from 0x20 up is reported, once.
  TTF_Font* f = font(32);
  for (char32_t c : codePoints(text))
    if (c >= 0x20 && (!f || !TTF_GlyphIsProvided32(f, c)) && std::find(out.begin(), out.end(), c) == out.end())
      out.push_back(c);
  return out;
}

}  // namespace host::sdl

/// The module's text check, for `llavero check` (see app/desktop_module.h).
extern "C" void llavero_check_texts(const host::Registry* registry, const host::Assets* assets,
                                    std::vector<std::string>* errors) {
  host::sdl::FontMeasure measure(assets->root);
  if (!measure.ok()) {
    errors->push_back("no TrueType font to measure the texts with (set LLAVERO_FONT)");
    return;
  }
  auto found = host::checkTexts(host::shownTexts(*registry, *assets), host::localeFolder(assets->root), &measure);
  errors->insert(errors->end(), found.begin(), found.end());
}
