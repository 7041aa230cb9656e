#pragma once
// The real renderer drawing into memory with SDL's software driver: no window or display needed.
// Render tests read its pixels and the benchmark times it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host/host.h"

namespace host::sdl {

struct Image {
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;  ///< 0xAARRGGBB, row by row
  uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

class OffscreenRenderer {
 public:
  /// An output of `width` x `height` pixels showing the canvas for that shape.
  OffscreenRenderer(const std::string& assetsRoot, Log& log, int width, int height);
  ~OffscreenRenderer();
  OffscreenRenderer(const OffscreenRenderer&) = delete;
  OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

  /// Draws what the host shows now; false when that is what the output shows already (nothing drawn).
  bool draw(Host& host);
  Image image() const;
  /// Sprite rasters drawing asked for that had not been prepared (see TextureCache::misses).
  long rasterMisses() const;
  /// Writes the last drawn frame as a PNG; false when it cannot.
  bool savePng(const std::string& path) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace host::sdl
