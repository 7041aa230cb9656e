#pragma once
// Sprite textures by name, kept across scene loads. SVG art is rasterised at exactly the pixel size
// it is drawn, so drawing copies it unscaled (crisp, and far cheaper in software drivers); PNG art
// is loaded once at its own size.
#include <map>
#include <set>
#include <string>

struct SDL_Renderer;
struct SDL_Texture;

namespace host {
class Log;
}

namespace host::sdl {

/// The pixel size an SVG is rasterised at for a sprite drawn `pixels` wide or high (bounded).
int rasterSize(int pixels);

class TextureCache {
 public:
  static constexpr size_t kCapacity = 512;

  TextureCache(SDL_Renderer* renderer, std::string spritesDir, Log& log);
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  /// The sprite for drawing at about `width` x `height` output pixels; nullptr (logged once) when the
  /// art is missing or unreadable.
  SDL_Texture* get(const std::string& name, int width, int height);
  size_t size() const { return textures_.size(); }

 private:
  struct Source {
    bool svg = false;
    std::string data;  ///< SVG text
    std::string path;
  };
  struct Entry {
    SDL_Texture* texture;
    long used;
  };
  const Source* source(const std::string& name);
  SDL_Texture* load(const Source& src, int width, int height);
  void evict();

  SDL_Renderer* renderer_;
  std::string dir_;
  Log& log_;
  std::map<std::string, Source> sources_;
  std::set<std::string> missing_;
  std::map<std::string, Entry> textures_;
  long tick_ = 0;
};

}  // namespace host::sdl
