#include "host/sdl/texture_cache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "host/sdl/svg_stretch.h"
#include "host/services.h"

namespace fs = std::filesystem;

namespace host::sdl {

int rasterSize(int pixels) {
  constexpr int kLargest = 4096;
  return std::clamp(pixels, 1, kLargest);
}

TextureCache::TextureCache(SDL_Renderer* renderer, std::string spritesDir, Log& log)
    : renderer_(renderer), dir_(std::move(spritesDir)), log_(log) {}

TextureCache::~TextureCache() {
  for (auto& [key, e] : textures_) SDL_DestroyTexture(e.texture);
}

const TextureCache::Source* TextureCache::source(const std::string& name) {
  if (auto it = sources_.find(name); it != sources_.end()) return &it->second;
  if (missing_.count(name)) return nullptr;
  std::error_code ec;
  Source s;
  fs::path svg = fs::path(dir_) / (name + ".svg"), png = fs::path(dir_) / (name + ".png");
  if (fs::is_regular_file(svg, ec)) {
    std::ifstream in(svg, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    s.svg = true;
    s.data = text.str();
    s.path = svg.string();
  } else if (fs::is_regular_file(png, ec)) {
    s.path = png.string();
  } else {
    missing_.insert(name);
    log_.error("no sprite art '" + name + "' (sprites/" + name + ".svg or .png)");
    return nullptr;
  }
  return &sources_.emplace(name, std::move(s)).first->second;
}

SDL_Texture* TextureCache::load(const Source& src, int width, int height) {
  SDL_Surface* surface = nullptr;
  if (src.svg) {
    std::string text = stretchedSvg(src.data, width, height);
    SDL_RWops* rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
    surface = IMG_LoadSizedSVG_RW(rw, width, height);
    SDL_RWclose(rw);
  } else {
    surface = IMG_Load(src.path.c_str());
  }
  if (!surface) return nullptr;
  // SVGs come out as ABGR; in the target's own ARGB layout the software blitter takes its fast path.
  if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(surface);
    surface = converted;
    if (!surface) return nullptr;
  }
  SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, surface);
  SDL_FreeSurface(surface);
  if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  return t;
}

SDL_Texture* TextureCache::get(const std::string& name, int width, int height) {
  const Source* src = source(name);
  if (!src) return nullptr;
  int w = src->svg ? rasterSize(width) : 0, h = src->svg ? rasterSize(height) : 0;
  std::string key = name + "@" + std::to_string(w) + "x" + std::to_string(h);
  ++tick_;
  if (auto it = textures_.find(key); it != textures_.end()) {
    it->second.used = tick_;
    return it->second.texture;
  }
  SDL_Texture* t = load(*src, w, h);
  if (!t) {
    missing_.insert(name);
    sources_.erase(name);
    log_.error("cannot read sprite art '" + name + "': " + SDL_GetError());
    return nullptr;
  }
  if (textures_.size() >= kCapacity) evict();
  textures_[key] = {t, tick_};
  return t;
}

void TextureCache::evict() {
  auto oldest = std::min_element(textures_.begin(), textures_.end(),
                                 [](const auto& a, const auto& b) { return a.second.used < b.second.used; });
  SDL_DestroyTexture(oldest->second.texture);
  textures_.erase(oldest);
}

}  // namespace host::sdl
