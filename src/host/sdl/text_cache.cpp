#include "host/sdl/text_cache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "host/services.h"

namespace fs = std::filesystem;

namespace host::sdl {

namespace {

std::string firstTtf(const fs::path& dir, bool recursive) {
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) return "";
  std::vector<std::string> found;
  auto consider = [&](const fs::directory_entry& e) {
    if (e.is_regular_file(ec) && e.path().extension() == ".ttf") found.push_back(e.path().string());
  };
  if (recursive)
    for (auto& e : fs::recursive_directory_iterator(dir, ec)) consider(e);
  else
    for (auto& e : fs::directory_iterator(dir, ec)) consider(e);
  if (found.empty()) return "";
  // A plain sans face reads best on buttons; otherwise any face, in a stable order.
  std::sort(found.begin(), found.end());
  for (auto& f : found)
    if (fs::path(f).filename() == "DejaVuSans.ttf") return f;
  return found.front();
}

}  // namespace

std::string findFont(const std::string& assetsRoot) {
  std::error_code ec;
  if (std::string own = firstTtf(fs::path(assetsRoot) / "fonts", false); !own.empty()) return own;
  if (const char* env = std::getenv("LLAVERO_FONT"); env && fs::is_regular_file(env, ec)) return env;
  for (const char* p : {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "/usr/share/fonts/TTF/DejaVuSans.ttf",
                        "/usr/share/fonts/dejavu/DejaVuSans.ttf", "/usr/share/fonts/dejavu-sans-fonts/DejaVuSans.ttf"})
    if (fs::is_regular_file(p, ec)) return p;
  for (const char* dir : {"/usr/share/fonts", "/usr/local/share/fonts"})
    if (std::string any = firstTtf(dir, true); !any.empty()) return any;
  return "";
}

std::string textKey(const std::string& text, int pixelSize, int wrapWidth, const std::string& align) {
  return std::to_string(pixelSize) + "/" + std::to_string(wrapWidth) + "/" + align + "/" + text;
}

TextCache::TextCache(SDL_Renderer* renderer, std::string fontPath, Log& log)
    : renderer_(renderer), fontPath_(std::move(fontPath)), log_(log) {
  if (fontPath_.empty()) log_.warning("no TrueType font found: UI text is not drawn (set LLAVERO_FONT)");
}

TextCache::~TextCache() {
  for (auto& [key, e] : texts_) SDL_DestroyTexture(e.rendered.texture);
  for (auto& [size, f] : fonts_) TTF_CloseFont(f);
}

TTF_Font* TextCache::font(int pixelSize) {
  if (auto it = fonts_.find(pixelSize); it != fonts_.end()) return it->second;
  TTF_Font* f = TTF_OpenFont(fontPath_.c_str(), pixelSize);
  if (!f) {
    log_.error("cannot open font '" + fontPath_ + "': " + TTF_GetError());
    fontPath_.clear();
  }
  fonts_[pixelSize] = f;
  return f;
}

const RenderedText* TextCache::get(const std::string& text, int pixelSize, int wrapWidth, const std::string& align) {
  if (fontPath_.empty() || text.empty()) return nullptr;
  pixelSize = std::clamp(pixelSize, 4, 512);
  std::string key = textKey(text, pixelSize, wrapWidth, align);
  ++tick_;
  if (auto it = texts_.find(key); it != texts_.end()) {
    it->second.used = tick_;
    return &it->second.rendered;
  }
  TTF_Font* f = font(pixelSize);
  if (!f) return nullptr;
  TTF_SetFontWrappedAlign(f, align == "left"    ? TTF_WRAPPED_ALIGN_LEFT
                             : align == "right" ? TTF_WRAPPED_ALIGN_RIGHT
                                                : TTF_WRAPPED_ALIGN_CENTER);
  SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), SDL_Color{255, 255, 255, 255},
                                                  static_cast<Uint32>(std::max(wrapWidth, 1)));
  if (!s) return nullptr;
  RenderedText r{SDL_CreateTextureFromSurface(renderer_, s), s->w, s->h};
  SDL_FreeSurface(s);
  if (!r.texture) return nullptr;
  if (texts_.size() >= kCapacity) {
    auto oldest = std::min_element(texts_.begin(), texts_.end(),
                                   [](const auto& a, const auto& b) { return a.second.used < b.second.used; });
    SDL_DestroyTexture(oldest->second.rendered.texture);
    texts_.erase(oldest);
  }
  return &(texts_[key] = {r, tick_}).rendered;
}

}  // namespace host::sdl
