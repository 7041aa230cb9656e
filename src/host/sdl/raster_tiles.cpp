/*
 * Cuts a large raster into a grid of square tiles and finds which of them a canvas rectangle
 * meets, all worked out from the whole raster's size.
 */
#include "host/sdl/raster_tiles.h"

#include <algorithm>
#include <cmath>

#include "host/sdl/texture_cache.h"

namespace host::sdl {

namespace {

int tiles(int pixels) { return (pixels + kTileSide - 1) / kTileSide; }

/// Tiles from the one holding output pixel `from` to the one before `to`, within `count`.
std::pair<int, int> span(float from, float to, int count) {
  int first = static_cast<int>(std::floor(from / kTileSide)), last = static_cast<int>(std::ceil(to / kTileSide));
  // A raster wholly out of view gets both ends clamped to the same value, so loops over the span
  // do nothing.
  return {std::clamp(first, 0, count), std::clamp(last, 0, count)};
}

}  // namespace

bool drawnInTiles(const RasterKey& key) {
  // A tile's key carries the whole raster's size, so without the first test it would count as
  // oversized too.
  return !key.tile() && rasterSize(key.width, key.height) != std::pair{key.width, key.height};
}

void tileOf(const RasterKey& key, int column, int row, RasterKey& tile) {
  tile.name.assign(key.name);
  tile.width = key.width;
  tile.height = key.height;
  tile.mirrorX = key.mirrorX;
  tile.mirrorY = key.mirrorY;
  tile.tileColumn = column;
  tile.tileRow = row;
}

PixelRect tileRect(const RasterKey& key) {
  int x = key.tileColumn * kTileSide, y = key.tileRow * kTileSide;
  // At width 1200, column 2 starts at 1024 and is 176 wide.
  return {x, y, std::min(kTileSide, key.width - x), std::min(kTileSide, key.height - y)};
}

TileSpan tilesMeeting(const RasterKey& key, float x, float y, float scale, const Rect& view) {
  auto [c0, c1] = span((view.x - x) * scale, (view.x + view.w - x) * scale, tiles(key.width));
  auto [r0, r1] = span((view.y - y) * scale, (view.y + view.h - y) * scale, tiles(key.height));
  return {c0, c1, r0, r1};
}

}  // namespace host::sdl
