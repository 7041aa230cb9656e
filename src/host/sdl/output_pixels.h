#pragma once
// Canvas rectangles that land on whole output pixels under both kinds of driver: the software one
// truncates a rectangle's corner and size to whole pixels, a GPU fills the pixels whose centres lie
// inside it. Rasters cut in bands or tiles meet exactly either way, so translucent art blends each
// pixel once and no seam shows.
#include <SDL.h>

namespace host::sdl {

/// The canvas coordinate that output pixel `pixel`'s edge maps to, `scale` output pixels a canvas unit.
float canvasAt(int pixel, float scale);
/// The canvas length of `pixels` output pixels from an edge `canvasAt` gives.
float canvasLength(float pixels, float scale);
/// A canvas rectangle that covers exactly `width` x `height` output pixels from (x, y), which
/// `canvasAt` gave, so a raster of that size is copied unscaled.
SDL_FRect exactRect(float x, float y, int width, int height, float scale);

}  // namespace host::sdl
