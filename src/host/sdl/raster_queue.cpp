#include "host/sdl/raster_queue.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "host/sdl/raster_tiles.h"
#include "host/sdl/svg_stretch.h"

namespace host::sdl {

namespace {

/// Mirrors a 32-bit surface in place.
void mirror(SDL_Surface* s, bool x, bool y) {
  SDL_LockSurface(s);
  auto row = [s](int r) { return reinterpret_cast<uint32_t*>(static_cast<char*>(s->pixels) + r * s->pitch); };
  if (x)
    for (int r = 0; r < s->h; ++r) std::reverse(row(r), row(r) + s->w);
  if (y)
    for (int top = 0, bottom = s->h - 1; top < bottom; ++top, --bottom) std::swap_ranges(row(top), row(top) + s->w, row(bottom));
  SDL_UnlockSurface(s);
}

/// Turns a 32-bit ABGR surface of its own into ARGB in place: red and blue swap, and the surface
/// takes the ARGB description (descriptions are shared and counted, so it is replaced, not edited).
void relabelAsArgb(SDL_Surface* s) {
  SDL_PixelFormat* argb = SDL_AllocFormat(SDL_PIXELFORMAT_ARGB8888);
  if (!argb) return;
  SDL_LockSurface(s);
  for (int r = 0; r < s->h; ++r) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<char*>(s->pixels) + r * s->pitch);
    for (int x = 0; x < s->w; ++x) {
      uint32_t p = row[x];
      row[x] = (p & 0xFF00FF00u) | ((p & 0xFFu) << 16) | ((p >> 16) & 0xFFu);
    }
  }
  SDL_UnlockSurface(s);
  SDL_FreeFormat(s->format);
  s->format = argb;
}

}  // namespace

SDL_Surface* rasterise(const SpriteArt& art, const RasterKey& key, std::string& error) {
  SDL_Surface* surface = nullptr;
  if (art.svg) {
    PixelRect part = key.tile() ? tileRect(key) : PixelRect{0, 0, key.width, key.height};
    // A tile of a mirrored raster is the mirror of the tile across from it.
    if (key.mirrorX) part.x = key.width - part.x - part.w;
    if (key.mirrorY) part.y = key.height - part.y - part.h;
    std::string text = stretchedSvg(art.data, key.width, key.height, part.x, part.y, part.w, part.h);
    SDL_RWops* rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
    surface = IMG_LoadSizedSVG_RW(rw, part.w, part.h);
    SDL_RWclose(rw);
  } else {
    surface = IMG_Load_RW(SDL_RWFromConstMem(art.data.data(), static_cast<int>(art.data.size())), 1);
  }
  // SVGs come out as ABGR; in the target's own ARGB layout the software blitter takes its fast path.
  // Swapped in place, as a second surface would hold a large raster twice.
  if (surface && surface->format->format == SDL_PIXELFORMAT_ABGR8888) relabelAsArgb(surface);
  if (surface && surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(surface);
    surface = converted;
  }
  if (!surface) {
    error = SDL_GetError();
    return nullptr;
  }
  if (key.mirrorX || key.mirrorY) mirror(surface, key.mirrorX, key.mirrorY);
  return surface;
}

namespace {

bool everyPixelOpaque(SDL_Surface* s) {
  for (int r = 0; r < s->h; ++r) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const char*>(s->pixels) + r * s->pitch);
    for (int x = 0; x < s->w; ++x)
      if ((row[x] >> 24) != 0xFF) return false;
  }
  return true;
}

RasterResult rasterised(const RasterRequest& r) {
  RasterResult result{r.key, nullptr, {}};
  result.surface = rasterise(*r.art, r.key, result.error);
  result.opaque = result.surface && everyPixelOpaque(result.surface);
  return result;
}

}  // namespace

RasterQueue::RasterQueue(int workers)
    : WorkQueue(
          workers, rasterised, [](RasterResult& r) { SDL_FreeSurface(r.surface); }, true) {}

}  // namespace host::sdl
