#include "host/sdl/raster_plan.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "host/host.h"
#include "host/registry.h"
#include "host/screen/input_device.h"
#include "host/screen/ui_layout.h"
#include "host/sdl/raster_tiles.h"

namespace host::sdl {

int outputPixels(float canvas, float scale) { return static_cast<int>(std::lround(canvas * scale)); }

RasterKey worldRaster(const SceneObject& o, const SpriteRenderer& s, const std::string& name, float pixelsPerUnit,
                      float scale) {
  RasterKey key;
  worldRaster(o, s, name, pixelsPerUnit, scale, key);
  return key;
}

void worldRaster(const SceneObject& o, const SpriteRenderer& s, const std::string& name, float pixelsPerUnit,
                 float scale, RasterKey& key) {
  Vec3 k = o.lossyScale();
  key.name.assign(name);
  // A tiled sprite's raster is one tile's.
  key.width = outputPixels((s.tiled() ? s.tileWidth : s.width) * std::fabs(k.x) * pixelsPerUnit, scale);
  key.height = outputPixels((s.tiled() ? s.tileHeight : s.height) * std::fabs(k.y) * pixelsPerUnit, scale);
  key.mirrorX = s.flipX != (k.x < 0);
  key.mirrorY = k.y < 0;
}

RasterKey uiRaster(const std::string& name, const Rect& r, float scale) {
  RasterKey key;
  uiRaster(name, r, scale, key);
  return key;
}

void uiRaster(const std::string& name, const Rect& r, float scale, RasterKey& key) {
  key.name.assign(name);
  key.width = outputPixels(r.w, scale);
  key.height = outputPixels(r.h, scale);
  key.mirrorX = key.mirrorY = false;
}

namespace {

/// The art an object's parts and behaviours can put on it.
std::set<std::string> artOf(SceneObject& o) {
  std::set<std::string> names;
  auto add = [&names](const Sprite& s) {
    if (!s.empty()) names.insert(s.name);
  };
  if (o.sprite()) add(o.sprite()->sprite);
  if (o.animator())
    for (const AnimationClip& clip : o.animator()->clips)
      for (const Sprite& f : clip.frames) add(f);
  if (const UiControl* ui = o.ui()) {
    add(ui->image.sprite);
    // Drawn instead once keys are used, or while the turning buttons steer.
    for (const std::string* other : {&deviceSprite(ui->image.sprite.name, InputDevice::Keys),
                                     &deviceSprite(ui->image.sprite.name, InputDevice::Touch, true)})
      if (*other != ui->image.sprite.name) names.insert(*other);
    add(ui->pressedSprite);
    add(ui->disabledSprite);
  }
  for (auto& b : o.behaviours()) {
    if (!b->classInfo()) continue;
    for (const FieldInfo& f : b->classInfo()->fields) {
      if (f.type == FieldType::SpriteValue) add(*static_cast<Sprite*>(f.address(*b)));
      if (f.type == FieldType::SpriteList)
        for (const Sprite& s : *static_cast<std::vector<Sprite>*>(f.address(*b))) add(s);
    }
  }
  return names;
}

/// Characters and movers turn round: what carries a body, an animator or a behaviour, or hangs
/// from something that does. Scenery keeps the way it faces.
bool canTurn(const SceneObject& o) {
  for (const SceneObject* p = &o; p; p = p->parent())
    if (p->body() || p->animator() || !p->behaviours().empty()) return true;
  return false;
}

}  // namespace

RasterPlan rasterPlan(Host& host, const Canvas& canvas, float scale) {
  std::vector<SceneObject*> objects = everyObject(host);
  SceneObject* eye = worldCamera(shownObjects(host));
  WorldView view = eye ? WorldView{eye->position(), eye->camera()->size, canvas} : WorldView{{}, 5, canvas};
  float eyePpu = eye ? view.pixelsPerUnit() : 0;
  // What a camera shows, with a margin for the first moves of the camera and the player.
  auto inSight = [&](const WorldView& v, SceneObject& o, const RasterKey& k) {
    Point c = v.toCanvas(o.position(), o.sprite()->parallax);
    float across = static_cast<float>(o.sprite()->tilesAcross()), up = static_cast<float>(o.sprite()->tilesUp());
    float reach = std::hypot(k.width * across, k.height * up) / 2 / scale + canvas.w / 4;
    return c.x + reach >= 0 && c.x - reach <= canvas.w && c.y + reach >= 0 && c.y - reach <= canvas.h;
  };
  std::set<float> views;
  std::vector<WorldView> cuts;  // the other cameras, where they stand
  for (SceneObject* o : objects) {
    if (!o->camera()) continue;
    views.insert(WorldView{{}, o->camera()->size, canvas}.pixelsPerUnit());
    if (o != eye) cuts.push_back({o->position(), o->camera()->size, canvas});
  }

  RasterPlan plan;
  // A quarter of the size each way; an eighth for art drawn in tiles, whose tiles in sight soon replace it.
  auto preview = [](const RasterKey& k) {
    int part = drawnInTiles(k) ? 8 : 4;
    return RasterKey{k.name, std::max(1, k.width / part), std::max(1, k.height / part), k.mirrorX, k.mirrorY};
  };
  // Art past the raster bounds is drawn by its tiles in sight of a camera (with the same margin),
  // the preview standing in; the other tiles are asked for as they come near.
  auto tilesInSight = [&](const WorldView& v, SceneObject& o, const RasterKey& k, std::vector<RasterKey>& list) {
    Point c = v.toCanvas(o.position(), o.sprite()->parallax);
    float x = c.x - k.width / scale / 2, y = c.y - k.height / scale / 2, margin = canvas.w / 4;
    TileSpan in = tilesMeeting(k, x, y, scale, {-margin, -margin, canvas.w + 2 * margin, canvas.h + 2 * margin});
    for (int row = in.row0; row < in.row1; ++row)
      for (int column = in.column0; column < in.column1; ++column) {
        list.emplace_back();
        tileOf(k, column, row, list.back());
      }
  };
  // A backdrop across a whole level takes a worker a quarter of a second; the first frame shows a
  // small raster of it, drawn scaled until the full one (or its tiles in sight) is ready.
  auto firstFrame = [&](SceneObject& o, const RasterKey& k) {
    constexpr long kPreviewArea = 512 * 512;
    if (static_cast<long>(k.width) * k.height <= kPreviewArea) return plan.first.push_back(k);
    plan.first.push_back(preview(k));
    if (drawnInTiles(k)) tilesInSight(view, o, k, plan.soon);
    else plan.soon.push_back(k);
  };
  auto cutTo = [&](SceneObject& o, const RasterKey& k, float ppu) -> const WorldView* {
    auto it = std::find_if(cuts.begin(), cuts.end(),
                           [&](const WorldView& v) { return v.pixelsPerUnit() == ppu && inSight(v, o, k); });
    return it == cuts.end() ? nullptr : &*it;
  };
  // Drawn by another camera, or by none yet.
  auto elsewhere = [&](SceneObject& o, const RasterKey& k, float ppu) {
    const WorldView* cut = cutTo(o, k, ppu);
    if (!drawnInTiles(k)) return (cut ? plan.soon : plan.later).push_back(k);
    (cut ? plan.soon : plan.later).push_back(preview(k));
    if (cut) tilesInSight(*cut, o, k, plan.soon);
  };
  for (SceneObject* o : objects) {
    bool shown = o->shownInHierarchy();
    for (const std::string& name : artOf(*o)) {
      if (o->ui()) {
        (shown ? plan.first : plan.soon).push_back(uiRaster(name, canvasRect(*o, canvas), scale));
      } else if (o->sprite()) {
        for (float ppu : views) {
          RasterKey k = worldRaster(*o, *o->sprite(), name, ppu, scale);
          if (shown && ppu == eyePpu && inSight(view, *o, k)) {
            firstFrame(*o, k);
          } else {
            elsewhere(*o, k, ppu);
          }
          if (!canTurn(*o)) continue;
          k.mirrorX = !k.mirrorX;
          plan.later.push_back(drawnInTiles(k) ? preview(k) : k);
        }
      }
    }
  }
  return plan;
}

}  // namespace host::sdl
