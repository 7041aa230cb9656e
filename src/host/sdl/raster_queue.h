#pragma once
// Sprite art rasterised off the game thread. SVG rasterising is the slowest thing drawing ever does,
// so it runs on a few worker threads; the finished pixels come back as surfaces that the game
// thread turns into textures (a texture belongs to the thread of its renderer).
#include <memory>
#include <string>

#include "host/sdl/work_queue.h"

struct SDL_Surface;

namespace host::sdl {

/// Where a sprite's art comes from: SVG text (rasterised at any size) or a PNG file (its own size).
struct SpriteArt {
  bool svg = false;
  std::string data;  ///< the file's bytes: SVG text or a PNG
};

/// One raster of a sprite: its art, output pixel size (0 x 0 for PNG art, drawn at its own size)
/// and mirroring; or one tile of that raster (see raster_tiles.h), by its column and row.
struct RasterKey {
  std::string name;
  int width = 0, height = 0;
  bool mirrorX = false, mirrorY = false;
  int tileColumn = -1, tileRow = -1;  ///< -1: the whole raster
  bool tile() const { return tileColumn >= 0; }
};

struct RasterRequest {
  RasterKey key;
  std::shared_ptr<const SpriteArt> art;
};

/// A finished raster in the renderer's pixel layout, or no surface and the reason.
struct RasterResult {
  RasterKey key;
  SDL_Surface* surface = nullptr;
  std::string error;
  bool opaque = false;  ///< every pixel: copied rather than blended while drawn at full strength
};

/// Rasterises `art` as `key` asks (its size, mirroring and tile) on the calling thread; nullptr with
/// `error` set when it cannot be read.
SDL_Surface* rasterise(const SpriteArt& art, const RasterKey& key, std::string& error);

class RasterQueue : public WorkQueue<RasterRequest, RasterResult> {
 public:
  explicit RasterQueue(int workers);
};

}  // namespace host::sdl
