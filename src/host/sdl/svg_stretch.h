#pragma once
// SDL2_image rasterises an SVG at one scale for both axes, but sprites are drawn at any width and
// height. Rewriting the document's size to the drawn pixels, with its view box stretched to fill
// it, rasterises the art exactly as it is drawn instead of blurring a square raster stretched wide.
#include <string>

namespace host::sdl {

/// The SVG text with its root size set to `width` x `height` and the view box stretched to fill it;
/// the text unchanged when it has neither a view box nor a numeric size to make one from.
std::string stretchedSvg(const std::string& svg, int width, int height);
/// The same for only part `x`, `y`, `partWidth` x `partHeight` of that raster: its size is the part's,
/// and its view box the part of the stretched one (a tile of art too large to rasterise whole).
std::string stretchedSvg(const std::string& svg, int width, int height, int x, int y, int partWidth, int partHeight);

}  // namespace host::sdl
