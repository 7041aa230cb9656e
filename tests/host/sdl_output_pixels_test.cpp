#include <gtest/gtest.h>

#include <cmath>

#include "host/sdl/output_pixels.h"

namespace {

using host::sdl::canvasAt;
using host::sdl::exactRect;

// Bands of rows one after another, as a raster cut in bands or tiles is drawn, at the scales a
// window and a phone's browser draw at; rows may start left of or above the output.
TEST(SdlOutputPixels, NeighbouringCopiesFillEachPixelOnceUnderTruncationAndUnderPixelCentres) {
  const float scales[] = {1, 1.5f, 2, 2.625f, 3, 2.4f};
  const int starts[] = {0, 384, -7, 1151, 4095};
  const int sizes[] = {1, 384, 513};
  for (float scale : scales)
    for (int first : starts)
      for (int rows : sizes) {
        SDL_FRect a = exactRect(0, canvasAt(first, scale), 1, rows, scale);
        SDL_FRect b = exactRect(0, canvasAt(first + rows, scale), 1, rows, scale);
        // The software driver truncates the scaled corner and size.
        EXPECT_EQ(static_cast<int>(a.y * scale), first) << scale << " " << first;
        EXPECT_EQ(static_cast<int>(a.h * scale), rows) << scale << " " << first << " " << rows;
        // A GPU fills a row whose centre is inside; one on an edge may go either way, so none is.
        for (int row : {first - 1, first, first + rows - 1, first + rows, first + 2 * rows - 1, first + 2 * rows}) {
          float centre = row + 0.5f;
          auto inside = [&](const SDL_FRect& r) { return r.y * scale < centre && centre < (r.y + r.h) * scale; };
          auto onEdge = [&](const SDL_FRect& r) {
            return std::abs(r.y * scale - centre) < 1e-3f || std::abs((r.y + r.h) * scale - centre) < 1e-3f;
          };
          EXPECT_FALSE(onEdge(a) || onEdge(b)) << scale << " row " << row;
          int filled = inside(a) + inside(b);
          EXPECT_EQ(filled, row >= first && row < first + 2 * rows ? 1 : 0)
              << "scale " << scale << " rows from " << first << " by " << rows << ": row " << row;
        }
      }
}

}  // namespace
