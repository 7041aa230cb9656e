#pragma once
// SDL2_image rasterises an SVG at one scale for both axes, but sprites are drawn at any width and
// height. Rewriting the document's size to the drawn pixels, with its view box stretched to fill
// it, rasterises the art exactly as it is drawn instead of blurring a square raster stretched wide.
#include <string>

namespace host::sdl {

/// The SVG text with its root size set to `width` x `height` and the view box stretched to fill it;
/// the text unchanged when it has neither a view box nor a numeric size to make one from.
std::string stretchedSvg(const std::string& svg, int width, int height);

}  // namespace host::sdl
