#pragma once
// Where things land on the 1280x720 canvas: the letterbox inside the window, the camera that draws
// the world, and the world-to-canvas mapping of that camera.
#include <vector>

#include "host/math.h"

namespace host {
class Host;
class SceneObject;
}  // namespace host

namespace host::sdl {

constexpr float kCanvasWidth = 1280, kCanvasHeight = 720;

struct Point {
  float x = 0, y = 0;
};

struct Rect {
  float x = 0, y = 0, w = 0, h = 0;
  bool contains(Point p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
};

/// The part of a window of this size that the canvas fills, keeping its aspect (bars on two sides).
Rect letterbox(float windowWidth, float windowHeight);
/// A window point in canvas pixels; points in the bars fall outside 0..1280 x 0..720.
Point windowToCanvas(Point window, float windowWidth, float windowHeight);

/// Every object that is shown, parents before their children, the running scene before kept objects.
std::vector<SceneObject*> shownObjects(Host& host);
/// Every live object, shown or not, in the same order.
std::vector<SceneObject*> everyObject(Host& host);

/// The camera that draws the world: the shown one with the highest depth, the first of equals.
SceneObject* worldCamera(const std::vector<SceneObject*>& shown);

/// An orthographic view: `center` in the canvas middle, `halfHeight` world units from middle to top.
struct WorldView {
  Vec3 center;
  float halfHeight = 5;
  float pixelsPerUnit() const { return kCanvasHeight / 2 / halfHeight; }
  Point toCanvas(Vec3 world) const;
  /// Where a sprite at `world` is drawn when it follows `parallax` (0..1) of the camera's offset.
  Point toCanvas(Vec3 world, float parallax) const { return toCanvas(world + center * parallax); }
};

}  // namespace host::sdl
