#pragma once
// Where things land on the canvas: its size for the screen's shape, the camera that draws the world,
// and the world-to-canvas mapping of that camera.
#include <vector>

#include "host/math.h"
#include "host/parts.h"

namespace host {

class Host;
class SceneObject;
struct TouchLayout;

struct Point {
  float x = 0, y = 0;
};

struct Rect {
  float x = 0, y = 0, w = 0, h = 0;
  bool contains(Point p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
};

/// Edges of the screen that notches and rounded corners take, as parts of its width and height.
struct Insets {
  float left = 0, top = 0, right = 0, bottom = 0;
  bool operator==(const Insets&) const = default;
};

/// What a frame is drawn on: the design size widened (or made taller) to the screen's shape, so a
/// 19.5:9 phone shows the game to its edges instead of bars. `safe` is in canvas pixels.
struct Canvas {
  float w = kDesignWidth, h = kDesignHeight;
  Insets safe;
  /// How the player laid out the touch buttons; none: as the scene places them.
  const TouchLayout* touch = nullptr;
  bool operator==(const Canvas&) const = default;
};

/// Screens wider or taller than these get bars: beyond them the world view would show too much.
/// The tallest is a foldable's inner screen (about 6:5), which fills as a 4:3 tablet does.
constexpr float kWidestAspect = 21.0f / 9, kTallestAspect = 6.0f / 5;

/// The canvas for an output of this many pixels: 720 high on screens wider than 16:9, 1280 wide on
/// taller ones, whole pixels; `safe` (parts of the output) become canvas pixels, and a canvas with
/// insets is as much larger as keeps the design's size inside them.
Canvas canvasFor(float outputWidth, float outputHeight, Insets safe = {});

/// The part of an output of this size that `canvas` fills, keeping its aspect (bars on two sides
/// only when the screen is beyond the widest or tallest shape).
Rect letterbox(const Canvas& canvas, float outputWidth, float outputHeight);

/// Where canvas rectangle `r` is seen on an output of this size (bars included).
Rect toOutput(const Rect& r, const Canvas& canvas, float outputWidth, float outputHeight);

/// A finger as SDL reports it under a renderer with a logical size: already a part (0..1) of the
/// canvas, bars taken off. Scaling it is all that is left; mapping the window again would take the
/// bars off twice.
Point fingerToCanvas(float x, float y, const Canvas& canvas);

/// Every object that is shown, parents before their children, the running scene before kept objects.
std::vector<SceneObject*> shownObjects(Host& host);
/// The same written into `out`, whose memory a caller drawing every frame keeps.
void shownObjects(Host& host, std::vector<SceneObject*>& out);
/// Every live object, shown or not, in the same order.
std::vector<SceneObject*> everyObject(Host& host);

/// The camera that draws the world: the shown one with the highest depth, the first of equals.
SceneObject* worldCamera(const std::vector<SceneObject*>& shown);

/// An orthographic view: `center` in the canvas middle, `halfHeight` world units from the middle to
/// the top of the design height (a wider or taller canvas shows more world, at the same scale).
struct WorldView {
  Vec3 center;
  float halfHeight = 5;
  Canvas canvas;
  float pixelsPerUnit() const { return kDesignHeight / 2 / halfHeight; }
  Point toCanvas(Vec3 world) const;
  /// The world point (z 0) drawn at canvas point `p`.
  Vec3 toWorld(Point p) const;
  /// Where a sprite at `world` is drawn when it follows `parallax` (0..1) of the camera's offset.
  Point toCanvas(Vec3 world, float parallax) const { return toCanvas(world + center * parallax); }
};

}  // namespace host
