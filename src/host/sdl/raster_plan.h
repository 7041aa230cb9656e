#pragma once
// Which rasters drawing will ask for, worked out once when a scene is entered so that none has to
// be made during a frame. The sizes come from the same rules the renderer draws with.
#include <vector>

#include "host/screen/view.h"
#include "host/sdl/texture_cache.h"

namespace host {
class Host;
class SceneObject;
struct SpriteRenderer;
}  // namespace host

namespace host::sdl {

/// Output pixels for a length of `canvas` canvas pixels at `scale` output pixels per canvas pixel;
/// 0 for what is too small to draw.
int outputPixels(float canvas, float scale);

/// The raster of art `name` drawn by sprite `s` of object `o` under a camera of `pixelsPerUnit`.
RasterKey worldRaster(const SceneObject& o, const SpriteRenderer& s, const std::string& name, float pixelsPerUnit,
                      float scale);
/// The same written into `key`, whose name keeps its memory: drawing a frame allocates nothing.
void worldRaster(const SceneObject& o, const SpriteRenderer& s, const std::string& name, float pixelsPerUnit,
                 float scale, RasterKey& key);

/// The raster of art `name` filling canvas rectangle `r`.
RasterKey uiRaster(const std::string& name, const Rect& r, float scale);
/// The same written into `key`, as `worldRaster` does.
void uiRaster(const std::string& name, const Rect& r, float scale, RasterKey& key);

struct RasterPlan {
  /// What the first frame shows (and a margin round it), as it shows it; for large art a quarter-size
  /// raster that stands in until the full one in `soon` is ready.
  std::vector<RasterKey> first;
  /// What may be wanted any moment: the full size of that large art, the hidden UI (a pause panel),
  /// and what each other camera of the scene shows from where it stands, shown or hidden, as it
  /// draws it (the shots a level cuts to).
  std::vector<RasterKey> soon;
  std::vector<RasterKey> later;  ///< the rest: what no camera sees yet, the other facing
};

/// Every raster the running scene and the kept objects can ask for, shown or not: each world sprite
/// (its own art, its animation frames and the sprites its behaviours hold) under every camera, facing
/// either way if it can turn; each UI image (and its pressed, disabled and behaviour-held sprites) in
/// its rectangle.
RasterPlan rasterPlan(Host& host, const Canvas& canvas, float scale);

}  // namespace host::sdl
