/*
 * Sizes the canvas for an output, maps points and rectangles between output, canvas and world, and
 * lists the objects a frame works on. canvasFor fixes the size that letterbox, toOutput and
 * WorldView then convert with. The object lists come from one depth-first walk and differ only in
 * whether hidden objects are left out.
 */
#include "host/screen/view.h"

#include <algorithm>
#include <cmath>

#include "host/host.h"

namespace host {

Canvas canvasFor(float outputWidth, float outputHeight, Insets safe) {
  Canvas c;
  if (outputWidth <= 0 || outputHeight <= 0) return c;
  float aspect = std::clamp(outputWidth / outputHeight, kTallestAspect, kWidestAspect);
  // The safe area takes the design, widened or made taller to its own shape, so that everything laid
  // out on the design fits inside it; the canvas is that and the insets around it.
  constexpr float kLeastKept = 0.5f;
  // Held at half or more, so the division below at most doubles a side. On a 2400x1080 output with
  // 0.05 lost left and right, keptW is 0.9 and inner 2.0: the safe area is 1440x720, the canvas
  // 1600x720 and each side inset 80 pixels.
  float keptW = std::max(kLeastKept, 1 - safe.left - safe.right),
        keptH = std::max(kLeastKept, 1 - safe.top - safe.bottom);
  float inner = aspect * keptW / keptH, w = kDesignWidth, h = kDesignHeight;
  if (inner >= kDesignWidth / kDesignHeight) w = kDesignHeight * inner;
  else h = kDesignWidth / inner;
  c.w = std::round(w / keptW);
  c.h = std::round(h / keptH);
  c.safe = {safe.left * c.w, safe.top * c.h, safe.right * c.w, safe.bottom * c.h};
  return c;
}

Rect letterbox(const Canvas& canvas, float outputWidth, float outputHeight) {
  float scale = std::min(outputWidth / canvas.w, outputHeight / canvas.h);
  float w = canvas.w * scale, h = canvas.h * scale;
  return {(outputWidth - w) / 2, (outputHeight - h) / 2, w, h};
}

Rect toOutput(const Rect& r, const Canvas& canvas, float outputWidth, float outputHeight) {
  Rect box = letterbox(canvas, outputWidth, outputHeight);
  float s = box.w / canvas.w;
  return {box.x + r.x * s, box.y + r.y * s, r.w * s, r.h * s};
}

Point fingerToCanvas(float x, float y, const Canvas& canvas) { return {x * canvas.w, y * canvas.h}; }

namespace {

void collect(SceneObject& o, bool shownOnly, std::vector<SceneObject*>& out) {
  // Returning here drops the whole subtree, so a child of a hidden parent is not listed as shown.
  if ((shownOnly && !o.shown()) || o.destroyed()) return;
  out.push_back(&o);
  for (SceneObject* c : o.children()) collect(*c, shownOnly, out);
}

void gather(Host& host, bool shownOnly, std::vector<SceneObject*>& out) {
  out.clear();
  // Only roots start a walk; children are reached through their parents and would otherwise be
  // listed twice.
  if (Scene* s = host.scene())
    for (auto& o : s->objects())
      if (!o->parent()) collect(*o, shownOnly, out);
  for (auto& o : host.kept())
    if (!o->parent()) collect(*o, shownOnly, out);
}

std::vector<SceneObject*> gathered(Host& host, bool shownOnly) {
  std::vector<SceneObject*> out;
  gather(host, shownOnly, out);
  return out;
}

}  // namespace

std::vector<SceneObject*> shownObjects(Host& host) { return gathered(host, true); }

void shownObjects(Host& host, std::vector<SceneObject*>& out) { gather(host, true, out); }

std::vector<SceneObject*> everyObject(Host& host) { return gathered(host, false); }

SceneObject* worldCamera(const std::vector<SceneObject*>& shown) {
  SceneObject* best = nullptr;
  // Strictly greater keeps the first of equal depths; with no camera the result is null.
  for (SceneObject* o : shown)
    if (o->camera() && (!best || o->camera()->depth > best->camera()->depth)) best = o;
  return best;
}

Point WorldView::toCanvas(Vec3 world) const {
  // With halfHeight 5 this is 72 pixels a unit. World y grows upwards and canvas y downwards,
  // hence the subtraction.
  float ppu = pixelsPerUnit();
  return {canvas.w / 2 + (world.x - center.x) * ppu, canvas.h / 2 - (world.y - center.y) * ppu};
}

Vec3 WorldView::toWorld(Point p) const {
  float ppu = pixelsPerUnit();
  return {center.x + (p.x - canvas.w / 2) / ppu, center.y - (p.y - canvas.h / 2) / ppu, 0};
}

}  // namespace host
