#pragma once
// Sprite textures by name, kept across scene loads. SVG art is rasterised at exactly the pixel size
// it is drawn, so drawing copies it unscaled (crisp, and far cheaper in software drivers); PNG art
// is loaded once at its own size. A mirrored sprite has its own mirrored texture, since the software
// driver's mirroring copy builds a new surface on every call.
//
// Rasterising never happens while a frame is drawn: a scene's rasters are prepared before its first
// frame, and a raster asked for that was not prepared (a miss) is made on a worker while the nearest
// raster of the same art stands in for it.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <utility>

#include "host/sdl/raster_queue.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace host {
class Log;
}

namespace host::sdl {

/// The pixel size an SVG is rasterised at for a sprite drawn `width` x `height` output pixels: that
/// size, or for art drawn larger than a raster may be (a level's backdrop under a close camera) the
/// largest size of the same shape within the bounds, drawn scaled.
std::pair<int, int> rasterSize(int width, int height);

/// A texture to draw and the mirroring it already carries (a stand-in may differ from what was asked).
struct SpriteTexture {
  SDL_Texture* texture = nullptr;
  int width = 0, height = 0;  ///< texture pixels
  bool mirroredX = false, mirroredY = false;
  explicit operator bool() const { return texture != nullptr; }
};

class TextureCache {
 public:
  static constexpr size_t kCapacity = 2048;

  /// `waitOnMiss`: a miss blocks until its raster is made (repeatable pictures for tests and replays).
  TextureCache(SDL_Renderer* renderer, std::string spritesDir, Log& log, bool waitOnMiss = false);
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  /// The raster for drawing now. A miss counts, starts its raster on a worker and answers the nearest
  /// raster of the same art, or nothing; art that is missing or unreadable answers nothing (logged once).
  SpriteTexture get(const RasterKey& key);
  /// Starts the raster on a worker unless it is ready or on its way; a ready one counts as just used.
  void prepare(const RasterKey& key);
  /// Takes in the rasters the workers finished; with `all`, waits for every one asked for.
  void collect(bool all);
  /// Rasters asked for while drawing that were not ready.
  long misses() const { return misses_; }
  size_t size() const { return textures_.size(); }

 private:
  struct Entry {
    SDL_Texture* texture;
    int width, height;
    long used;
  };
  /// A key to look up without copying its name.
  struct KeyRef {
    const std::string& name;
    int width, height;
    bool mirrorX, mirrorY;
  };
  struct KeyOrder {
    using is_transparent = void;
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
      return std::tie(a.name, a.width, a.height, a.mirrorX, a.mirrorY) < std::tie(b.name, b.width, b.height, b.mirrorX, b.mirrorY);
    }
  };
  std::shared_ptr<const SpriteArt> art(const std::string& name);
  /// The key with PNG art's size and the raster bounds applied.
  static KeyRef normalised(const RasterKey& key, const SpriteArt& art);
  SpriteTexture standIn(const RasterKey& key) const;
  void evict();

  SDL_Renderer* renderer_;
  std::string dir_;
  Log& log_;
  bool waitOnMiss_;
  RasterQueue workers_;
  std::map<std::string, std::shared_ptr<const SpriteArt>> art_;
  std::set<std::string> missing_;
  std::map<RasterKey, Entry, KeyOrder> textures_;
  std::multimap<std::string, RasterKey> byName_;  ///< art name to the keys of its ready rasters
  std::set<RasterKey, KeyOrder> pending_;
  long tick_ = 0;
  long misses_ = 0;
};

}  // namespace host::sdl
