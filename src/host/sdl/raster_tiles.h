#pragma once
// Art drawn larger than a raster may be (a level's backdrop under a close camera is many thousand
// pixels wide) is rasterised in square tiles of its drawn size, and only the tiles in sight are made
// and drawn. Each is copied 1:1, where one raster shrunk to the bounds would be scaled every frame,
// which the software driver does through a fresh scratch surface for every copy.
#include "host/sdl/raster_queue.h"
#include "host/screen/view.h"

namespace host::sdl {

/// Output pixels a side of a tile; the last column and row take what is left.
constexpr int kTileSide = 512;

struct PixelRect {
  int x = 0, y = 0, w = 0, h = 0;
};

/// Columns and rows of tiles, each from the first to one past the last.
struct TileSpan {
  int column0 = 0, column1 = 0, row0 = 0, row1 = 0;
};

/// Whether a sprite drawn as whole raster `key` is drawn in tiles: its size is past the raster bounds.
bool drawnInTiles(const RasterKey& key);
/// Tile `column`, `row` of whole raster `key`, written into `tile`, whose name keeps its memory.
void tileOf(const RasterKey& key, int column, int row, RasterKey& tile);
/// The output pixels tile `key` covers of its whole raster as drawn (mirroring included).
PixelRect tileRect(const RasterKey& key);
/// The tiles of `key` that meet canvas rectangle `view` when its top-left is at canvas point (x, y).
TileSpan tilesMeeting(const RasterKey& key, float x, float y, float scale, const Rect& view);

}  // namespace host::sdl
