#include "host/sdl/output_pixels.h"

namespace host::sdl {

namespace {

// An edge sits a quarter pixel past its pixel's, so truncation finds that pixel and a centre is
// never on it. The far edge gets less than that, so it stops short of the next pixel's centre: the
// neighbour drawn there is not overlapped by a GPU.
constexpr float kEdge = 0.25f, kSlack = 0.125f;

}  // namespace

float canvasAt(int pixel, float scale) { return (static_cast<float>(pixel) + (pixel < 0 ? -kEdge : kEdge)) / scale; }

float canvasLength(float pixels, float scale) { return (pixels + kSlack) / scale; }

SDL_FRect exactRect(float x, float y, int width, int height, float scale) {
  return {x, y, canvasLength(static_cast<float>(width), scale), canvasLength(static_cast<float>(height), scale)};
}

}  // namespace host::sdl
