/*
 * Maps window points and world positions onto the canvas and flattens the object trees into one
 * list, each parent ahead of its children. That order decides which of two cameras of equal depth
 * is chosen.
 */
#include "host/sdl/view.h"

#include <algorithm>

#include "host/host.h"

namespace host::sdl {

Rect letterbox(float windowWidth, float windowHeight) {
  // The smaller ratio makes both sides fit: a 1000x720 window gives 0.78125, so a 1000x562.5 box
  // with bars of 78.75 above and below.
  float scale = std::min(windowWidth / kCanvasWidth, windowHeight / kCanvasHeight);
  float w = kCanvasWidth * scale, h = kCanvasHeight * scale;
  return {(windowWidth - w) / 2, (windowHeight - h) / 2, w, h};
}

Point windowToCanvas(Point window, float windowWidth, float windowHeight) {
  Rect box = letterbox(windowWidth, windowHeight);
  // A window without area would divide by zero; this point lies outside the canvas.
  if (box.w <= 0 || box.h <= 0) return {-1, -1};
  return {(window.x - box.x) * kCanvasWidth / box.w, (window.y - box.y) * kCanvasHeight / box.h};
}

namespace {

void collect(SceneObject& o, bool shownOnly, std::vector<SceneObject*>& out) {
  // Returning here leaves out the whole subtree, not just this object.
  if ((shownOnly && !o.shown()) || o.destroyed()) return;
  out.push_back(&o);
  for (SceneObject* c : o.children()) collect(*c, shownOnly, out);
}

std::vector<SceneObject*> gather(Host& host, bool shownOnly) {
  std::vector<SceneObject*> out;
  // Only roots start a walk, since collect() reaches the children and they would otherwise be
  // listed twice.
  if (Scene* s = host.scene())
    for (auto& o : s->objects())
      if (!o->parent()) collect(*o, shownOnly, out);
  for (auto& o : host.kept())
    if (!o->parent()) collect(*o, shownOnly, out);
  return out;
}

}  // namespace

std::vector<SceneObject*> shownObjects(Host& host) { return gather(host, true); }

std::vector<SceneObject*> everyObject(Host& host) { return gather(host, false); }

SceneObject* worldCamera(const std::vector<SceneObject*>& shown) {
  SceneObject* best = nullptr;
  for (SceneObject* o : shown)
    if (o->camera() && (!best || o->camera()->depth > best->camera()->depth)) best = o;
  return best;
}

Point WorldView::toCanvas(Vec3 world) const {
  float ppu = pixelsPerUnit();
  // World y grows upwards and canvas y downwards, hence the minus: at halfHeight 5 a unit is 72
  // pixels, so one unit right and up of the centre lands on (712, 288).
  return {kCanvasWidth / 2 + (world.x - center.x) * ppu, kCanvasHeight / 2 - (world.y - center.y) * ppu};
}

}  // namespace host::sdl
