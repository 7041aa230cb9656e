#include "host/sdl/renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <tuple>
#include <utility>

#include "host/input/touch_layout.h"
#include "host/run/test_ads.h"
#include "host/screen/switch_words.h"
#include "host/screen/ui_layout.h"
#include "host/sdl/output_pixels.h"
#include "host/sdl/raster_plan.h"
#include "host/sdl/raster_tiles.h"
#include "host/system/settings.h"
#include "host/texts/shown_texts.h"

namespace host::sdl {

namespace {

Uint8 channel(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f); }

SDL_Color bytes(Color c) { return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)}; }

/// The mirroring left to the copy: what `key` asks that raster `t` (perhaps a stand-in) lacks.
int flipFor(const SpriteTexture& t, const RasterKey& key) {
  return (t.mirroredX != key.mirrorX ? SDL_FLIP_HORIZONTAL : 0) | (t.mirroredY != key.mirrorY ? SDL_FLIP_VERTICAL : 0);
}

SDL_FRect frect(const Rect& r) { return {r.x, r.y, r.w, r.h}; }

}  // namespace

Renderer::Renderer(SDL_Renderer* renderer, const std::string& assetsRoot, Log& log, bool waitForArt)
    : sdl_(renderer),
      waitForArt_(waitForArt),
      textures_(renderer, assetsRoot + "/sprites", log, waitForArt),
      texts_(renderer, findFont(assetsRoot), log, waitForArt) {}

bool Renderer::syncCanvas() {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(sdl_, &w, &h) != 0) return false;
  Canvas c = canvasFor(static_cast<float>(w), static_cast<float>(h), safeArea_);
  c.touch = touch_;
  if (c == canvas_) return false;
  if (c.w != canvas_.w || c.h != canvas_.h) SDL_RenderSetLogicalSize(sdl_, static_cast<int>(c.w), static_cast<int>(c.h));
  canvas_ = c;
  return true;
}

bool Renderer::canvasFillsOutput() const {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(sdl_, &w, &h) != 0) return false;
  float scale = outputScale();
  return canvas_.w * scale >= static_cast<float>(w) - 0.5f && canvas_.h * scale >= static_cast<float>(h) - 0.5f;
}

float Renderer::outputScale() const {
  float sx = 1, sy = 1;
  SDL_RenderGetScale(sdl_, &sx, &sy);
  return std::max(std::min(sx, sy), 0.01f);
}

void Renderer::fill(const Rect& r, Color c) { list_.fill(frect(r), bytes(c)); }

void Renderer::prepare(Host& host) {
  plan(host, true);
  textures_.collect(false);
  texts_.collect(false);
}

bool Renderer::drawable(Host& host) {
  plan(host, false);
  // Asked again each time: a raster the budget let go before it was drawn is made again.
  for (const RasterKey& k : firstRasters_) textures_.prepare(k);
  textures_.collect(false);
  texts_.collect(false);
  return texts_.pending() == 0 &&
         std::all_of(firstRasters_.begin(), firstRasters_.end(), [this](const RasterKey& k) { return textures_.ready(k); });
}

void Renderer::plan(Host& host, bool wait) {
  float scale = outputScale();
  bool entered = host.scenesEntered() != scenesEntered_;
  if (!entered && scale == preparedScale_ && preparedCanvas_ == canvas_) return;
  // A new scene waits only for what its first frame shows. What its other cameras show and its
  // hidden UI are made behind it and kept; the rest (the other facing, what no camera sees yet)
  // while the budget lasts. A cut before its rasters are ready draws stand-ins, and so does a
  // resized window until its new sizes are ready.
  if (entered) textures_.sceneEntered();
  textures_.setOutputPixels(static_cast<double>(canvas_.w * scale) * (canvas_.h * scale));
  RasterPlan plan = rasterPlan(host, canvas_, scale);
  textures_.beginPlan();
  for (const RasterKey& k : plan.first) textures_.prepare(k);
  std::vector<TextLookView> laterTexts = prepareShownTexts(host);
  if (entered && wait) {
    textures_.collect(true);
    texts_.collect(true);
  }
  for (const RasterKey& k : plan.soon) textures_.prepare(k);
  for (const RasterKey& k : plan.later) textures_.prepare(k, TextureCache::Want::Spare);
  for (const TextLookView& t : laterTexts) texts_.prepare(t);
  if (entered && waitForArt_) textures_.collect(true);
  scenesEntered_ = host.scenesEntered();
  preparedScale_ = scale;
  preparedCanvas_ = canvas_;
  firstRasters_ = std::move(plan.first);
}

std::vector<TextLookView> Renderer::prepareShownTexts(Host& host) {
  std::vector<TextLookView> hidden;
  for (SceneObject* o : everyObject(host)) {
    const UiControl* ui = o->ui();
    if (!ui || !ui->hasText) continue;
    TextLookView look = textLook(shownText(ui->text, device_, host.texts()), ui->text.fontSize, ui->text.align,
                                 canvasRect(*o, canvas_).w);
    if (o->shownInHierarchy())
      texts_.prepare(look);
    else
      hidden.push_back(look);
  }
  return hidden;
}

TextLookView Renderer::textLook(std::string_view text, float size, std::string_view align, float width) const {
  float scale = outputScale();
  return {text, static_cast<int>(std::lround(size * scale)), static_cast<int>(std::lround(width * scale)), align};
}

void Renderer::draw(Host& host, const std::vector<SceneObject*>& shown, const TestAds* ads) {
  if (syncCanvas()) list_.lost();
  prepare(host);
  list_.begin();
  SceneObject* camera = worldCamera(shown);
  // An opaque camera background is filled over the whole canvas, so only the bars round a
  // letterboxed canvas, or a see-through background, need clearing first.
  if (!camera || camera->camera()->background.a < 1 || !canvasFillsOutput()) list_.clear();
  smoothing_.beginFrame(host.physicsSteps());
  if (camera) drawWorld(host, *camera, shown);
  smoothing_.endFrame();
  animations_.sweep();
  for (SceneObject* o : shown)
    if (o->glitch()) {
      drawGlitch(o->glitch()->strength, host.time());
      break;
    }
  drawUi(host.texts(), shown);
  if (focused_) drawRing(canvasRect(*focused_, canvas_), lifted_);
  if (ads && ads->showing()) drawAd(host.texts(), *ads, host.time().realTime());
  if (!counter_.empty()) {
    // At the top middle, clear of the hearts (top left) and the pause button (top right).
    const float w = 460, x = canvas_.w / 2 - w / 2;
    fill({x, 0, w, 30}, {0, 0, 0, 0.6f});
    drawText(counter_, 20, {1, 1, 0.4f, 1}, "left", {x + 8, 0, w - 8, 30});
  }
  // Why this run keeps no progress (another copy has the save folder, or there is none), all along.
  if (const std::string& notice = host.storage().notSaving(); !notice.empty()) {
    const Rect band = noSaveBand(canvas_);
    constexpr float kPad = 10;
    fill({band.x - kPad, band.y, band.w + 2 * kPad, band.h}, {0, 0, 0, 0.7f});
    drawText(host.texts().shown(notice), shown::kNoSaveFolder.size, {1, 0.85f, 0.4f, 1}, "center", band);
  }
  drawEdit();
  drawErrors();
  list_.texturesMade(textures_.uploadedPixels() + texts_.made());
}

void Renderer::show() { list_.play(sdl_); }

void Renderer::drawEdit() {
  if (!edit_) return;
  const float pixel = 1 / outputScale();
  for (const EditPicture::Line& l : edit_->lines) drawLine(l.a, l.b, l.color, l.thick ? 3 * pixel : pixel);
  // Each label on a dark backing, so it reads over any art; named by its place in the list.
  char name[32];
  for (size_t i = 0; i < edit_->labels.size(); ++i) {
    const EditPicture::Label& label = edit_->labels[i];
    std::snprintf(name, sizeof name, "edit %zu", i);
    const RenderedText* t = texts_.get(textLook(label.text, label.size, "left", canvas_.w), name);
    if (!t) continue;
    const float scale = outputScale(), w = t->width / scale, h = t->height / scale;
    // Kept whole on the canvas: a label by the right edge (the pointer's, an id) slides left.
    const float x = std::max(3.0f, std::min(label.centred ? label.at.x - w / 2 : label.at.x, canvas_.w - w - 3));
    fill({x - 3, label.at.y - 1, w + 6, h + 2}, {0, 0, 0, 0.6f});
    copyText(*t, label.color, x, label.at.y);
  }
}

void Renderer::drawLine(Point a, Point b, Color color, float width) {
  // In rectangles, as everything else here is filled: one for a line along an axis, else one for
  // each couple of pixels along it.
  const float dx = b.x - a.x, dy = b.y - a.y, half = width / 2;
  const int pieces = dx == 0 || dy == 0
                         ? 1
                         : std::max(1, static_cast<int>(std::max(std::fabs(dx), std::fabs(dy)) * outputScale() / 2));
  for (int i = 0; i < pieces; ++i) {
    const float t0 = static_cast<float>(i) / pieces, t1 = static_cast<float>(i + 1) / pieces;
    const float x0 = a.x + dx * t0, x1 = a.x + dx * t1, y0 = a.y + dy * t0, y1 = a.y + dy * t1;
    fill({std::min(x0, x1) - half, std::min(y0, y1) - half, std::fabs(x1 - x0) + width, std::fabs(y1 - y0) + width},
         color);
  }
}

void Renderer::setErrors(const std::vector<std::string>& errors) {
  constexpr size_t kShown = 6;  // the rest are on standard error
  errors_.clear();
  if (errors.empty()) return;
  errors_ = "The content has errors; the last good version keeps running.";
  for (size_t i = 0; i < errors.size() && i < kShown; ++i) errors_ += "\n" + errors[i];
  if (errors.size() > kShown) errors_ += "\n... and " + std::to_string(errors.size() - kShown) + " more";
}

void Renderer::drawErrors() {
  if (errors_.empty()) return;
  constexpr float kMargin = 16, kSize = 18;
  float scale = outputScale(), width = canvas_.w - 2 * kMargin;
  const RenderedText* t = texts_.get(textLook(errors_, kSize, "left", width), "errors");
  float h = std::min((t ? t->height / scale : 0) + kMargin, canvas_.h);
  Rect box{0, canvas_.h - h, canvas_.w, h};
  fill(box, {0.35f, 0.02f, 0.02f, 0.92f});
  drawText(errors_, kSize, {1, 1, 1, 1}, "left", {kMargin, box.y, width, h});
}

void Renderer::drawWorld(Host& host, SceneObject& camera, const std::vector<SceneObject*>& shown) {
  fill({0, 0, canvas_.w, canvas_.h}, camera.camera()->background);
  float alpha = static_cast<float>(host.physicsAlpha());
  Pose eye = smoothing_.pose(&camera, {camera.position(), 0}, alpha);
  WorldView view{eye.position, camera.camera()->size, canvas_};
  float ppu = view.pixelsPerUnit(), scale = outputScale();

  // Worked out for every sprite before any is drawn: the objects are read in one go, not between
  // copies that push them out of the processor's caches.
  double gameTime = host.time().gameTime();
  size_t n = 0;
  for (SceneObject* o : drawOrder_.of(shown)) {
    const SpriteRenderer& s = *o->sprite();
    const Sprite* art = &s.sprite;
    if (o->animator())
      if (const Sprite* f = animations_.frame(o, *o->animator(), gameTime)) art = f;
    if (art->empty()) continue;
    Pose pose = smoothing_.pose(o, {o->position(), o->rotation().zDegrees()}, alpha);
    // A tiled sprite is one draw per tile, each centred where its own object would stand.
    const int across = s.tilesAcross(), up = s.tilesUp();
    const Vec3 k = o->lossyScale();
    const float turn = pose.angle * 3.14159265f / 180, cosA = std::cos(turn), sinA = std::sin(turn);
    for (int i = 0; i < across * up; ++i) {
      if (n == sprites_.size()) sprites_.emplace_back();
      SpriteDraw& d = sprites_[n];
      RasterKey& key = d.key;
      worldRaster(*o, s, art->name, ppu, scale, key);
      Vec3 at = pose.position;
      if (across * up > 1) {
        float dx = (s.tileWidth * (i % across + 0.5f) - s.width / 2) * k.x;
        float dy = (s.tileHeight * (i / across + 0.5f) - s.height / 2) * k.y;
        at = at + Vec3{dx * cosA - dy * sinA, dx * sinA + dy * cosA, 0};
      }
      float w = key.width / scale, h = key.height / scale;
      Point c = view.toCanvas(at, s.parallax);
      float reach = std::sqrt(w * w + h * h) / 2;
      if (key.width == 0 || key.height == 0 || c.x + reach < 0 || c.x - reach > canvas_.w || c.y + reach < 0 ||
          c.y - reach > canvas_.h)
        continue;
      d.color = s.color;
      if (reduceFlashing_ && flashes(art->name)) d.color.a *= kReducedFlash;
      d.x = c.x - w / 2;
      d.y = c.y - h / 2;
      d.angle = pose.angle;
      ++n;
    }
  }
  for (size_t i = 0; i < n; ++i) {
    const SpriteDraw& d = sprites_[i];
    if (d.angle == 0 && drawnInTiles(d.key)) {
      drawTiles(d, scale);
      continue;
    }
    SpriteTexture t = texture(d.key);
    if (t) drawRaster(t, d.color, d.x, d.y, d.key.width, d.key.height, scale, d.angle, flipFor(t, d.key));
  }
}

void Renderer::drawTiles(const SpriteDraw& d, float scale) {
  const Rect view{0, 0, canvas_.w, canvas_.h};
  const TileSpan in = tilesMeeting(d.key, d.x, d.y, scale, view);
  tiles_.clear();
  bool ready = true;
  for (int row = in.row0; row < in.row1; ++row)
    for (int column = in.column0; column < in.column1; ++column) {
      tileOf(d.key, column, row, tileKey_);
      tiles_.push_back(texture(tileKey_));
      ready = ready && tiles_.back();
    }
  // What the first moves of the camera bring in: a quarter canvas round the view, as the plan's margin.
  const float margin = canvas_.w / 4;
  const TileSpan near =
      tilesMeeting(d.key, d.x, d.y, scale, {-margin, -margin, canvas_.w + 2 * margin, canvas_.h + 2 * margin});
  for (int row = near.row0; row < near.row1; ++row)
    for (int column = near.column0; column < near.column1; ++column)
      if (row < in.row0 || row >= in.row1 || column < in.column0 || column >= in.column1) {
        tileOf(d.key, column, row, tileKey_);
        textures_.want(tileKey_);
      }
  if (!ready) {
    // Until every tile in sight is made, the nearest whole raster (the plan's preview) stands in.
    if (SpriteTexture t = textures_.closest(d.key))
      drawRaster(t, d.color, d.x, d.y, d.key.width, d.key.height, scale, 0, flipFor(t, d.key));
    return;
  }
  // Each tile on whole output pixels from the sprite's own, so no seam shows between them.
  const int left = static_cast<int>(std::floor(d.x * scale)), top = static_cast<int>(std::floor(d.y * scale));
  size_t i = 0;
  for (int row = in.row0; row < in.row1; ++row)
    for (int column = in.column0; column < in.column1; ++column) {
      const SpriteTexture& t = tiles_[i++];
      tileOf(d.key, column, row, tileKey_);
      const PixelRect r = tileRect(tileKey_);
      for (const RasterBand& b : *t.bands) {
        useTint(d.color, t.opaque);
        copy(b.texture, t.width, b.height, canvasAt(left + r.x, scale), canvasAt(top + r.y + b.y, scale), t.width,
             b.height, scale);
      }
    }
}

void Renderer::useTint(Color color, bool opaque) {
  // Opaque art at full strength is copied, which the software driver does several times faster than blending.
  const SDL_Color c = bytes(color);
  list_.paint(c, opaque && c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
}

SpriteTexture Renderer::texture(const RasterKey& key) { return textures_.get(key); }

void Renderer::drawRaster(const SpriteTexture& t, Color color, float x, float y, int width, int height, float scale,
                          float angle, int flip) {
  // Each band gets the whole output rows its share of the height rounds to, so no seam shows.
  float top = y * scale;
  auto row = [&](int rasterRow) {
    return static_cast<int>(std::floor(top + static_cast<float>(height) * static_cast<float>(rasterRow) / t.height));
  };
  for (const RasterBand& b : *t.bands) {
    int from = b.y, to = b.y + b.height;
    if (flip & SDL_FLIP_VERTICAL) std::tie(from, to) = std::pair{t.height - to, t.height - from};
    int first = row(from), rows = row(to) - first;
    if (rows <= 0) continue;
    useTint(color, t.opaque);
    float bandY = canvasAt(first, scale);
    // The plain copy is much cheaper in software drivers than the turning and mirroring one.
    if (flip == SDL_FLIP_NONE && angle == 0) {
      copy(b.texture, t.width, b.height, x, bandY, width, rows, scale);
    } else {
      float w = width / scale, h = height / scale;
      SDL_FRect dest{x, bandY, w, canvasLength(static_cast<float>(rows), scale)};
      SDL_FPoint centre{w / 2, y + h / 2 - bandY};
      list_.copyTurned(b.texture, dest, -angle, centre, static_cast<SDL_RendererFlip>(flip));
    }
  }
}

void Renderer::copy(SDL_Texture* t, int textureWidth, int textureHeight, float x, float y, int width, int height,
                    float scale) {
  if (textureWidth == width && textureHeight == height) {
    list_.copy(t, nullptr, exactRect(x, y, width, height, scale));
    return;
  }
  // Scaled: only the part on the canvas. Given a rectangle past the output's edge the software
  // driver scales the whole of it into a scratch surface first, every frame.
  float w = width / scale, h = height / scale, sx = textureWidth / w, sy = textureHeight / h;
  float left = std::max(x, 0.0f), top = std::max(y, 0.0f);
  float right = std::min(x + w, canvas_.w), bottom = std::min(y + h, canvas_.h);
  if (right <= left || bottom <= top) return;
  int u0 = static_cast<int>((left - x) * sx), v0 = static_cast<int>((top - y) * sy);
  int u1 = std::min(textureWidth, static_cast<int>(std::ceil((right - x) * sx)));
  int v1 = std::min(textureHeight, static_cast<int>(std::ceil((bottom - y) * sy)));
  SDL_Rect src{u0, v0, u1 - u0, v1 - v0};
  list_.copy(t, &src, {x + u0 / sx, y + v0 / sy, canvasLength(src.w * scale / sx, scale), canvasLength(src.h * scale / sy, scale)});
}

void Renderer::drawGlitch(float strength, const Time& time) {
  // Torn bands of shifted colour that move every frame of game time, and stand still while it does
  // (a paused level draws the same picture); with reduced flashing, faint bands that stay.
  if (reduceFlashing_) {
    strength *= kReducedFlash;
    glitchSeed_ = 1;
  } else if (time.gameTime() != glitchTime_) {
    glitchStart_ = glitchSeed_ * 1103515245u + 12345u + static_cast<unsigned>(time.frameCount());
    glitchTime_ = time.gameTime();
    glitchSeed_ = glitchStart_;
  } else {
    glitchSeed_ = glitchStart_;
  }
  auto next = [this] {
    glitchSeed_ = glitchSeed_ * 1664525u + 1013904223u;
    return static_cast<float>((glitchSeed_ >> 8) & 0xFFFF) / 65535.0f;
  };
  strength = std::clamp(strength, 0.0f, 1.0f);
  int bands = 3 + static_cast<int>(9 * strength);
  for (int i = 0; i < bands; ++i) {
    float y = next() * canvas_.h, h = 2 + next() * 28, x = (next() - 0.5f) * 80 * strength;
    Color c = i % 2 ? Color{0, 1, 1, 0.35f * strength} : Color{1, 0, 1, 0.35f * strength};
    fill({x, y, canvas_.w, h}, c);
  }
  for (float y = 0; y < canvas_.h; y += 4) fill({0, y, canvas_.w, 1}, {0, 0, 0, 0.18f * strength});
}

void Renderer::drawSprite(const std::string& name, const Rect& r, Color color) {
  float scale = outputScale();
  uiRaster(name, r, scale, uiKey_);
  if (uiKey_.width == 0 || uiKey_.height == 0) return;
  SpriteTexture t = texture(uiKey_);
  if (t) drawRaster(t, color, r.x, r.y, uiKey_.width, uiKey_.height, scale, 0, SDL_FLIP_NONE);
}

void Renderer::drawText(std::string_view text, float size, Color color, std::string_view align, const Rect& r) {
  float scale = outputScale();
  // Named by its rectangle, so a text that changes keeps showing its last wording until the new one is ready.
  // Written into a kept string: every label asks each frame, and building the name anew would allocate.
  char name[256];
  std::snprintf(name, sizeof name, "%f %f %f %f", r.x, r.y, r.w, r.h);
  place_.assign(name);
  const RenderedText* t = texts_.get(textLook(text, size, align, r.w), place_);
  if (!t) return;
  float w = t->width / scale, h = t->height / scale;
  float x = align == "left" ? r.x : align == "right" ? r.x + r.w - w : r.x + (r.w - w) / 2;
  copyText(*t, color, x, r.y + (r.h - h) / 2);
}

void Renderer::copyText(const RenderedText& t, Color color, float x, float y) {
  const float scale = outputScale();
  list_.paint(bytes(color), -1);
  list_.copy(t.texture, nullptr, {x, y, t.width / scale, t.height / scale});
}

void Renderer::drawSlider(const UiControl& ui, const Rect& frame) {
  const UiSlider& s = ui.slider;
  const Rect r = sliderTrack(frame);
  float t = s.max != s.min ? std::clamp((s.value - s.min) / (s.max - s.min), 0.0f, 1.0f) : 0.0f;
  float track = std::max(r.h * 0.25f, 4.0f), top = r.y + (r.h - track) / 2;
  fill({r.x, top, r.w, track}, {0.25f, 0.25f, 0.3f, 1});
  fill({r.x, top, r.w * t, track}, {0.95f, 0.75f, 0.2f, 1});
  float handle = std::max(r.h * 0.5f, 12.0f);
  fill({r.x + r.w * t - handle / 2, r.y, handle, r.h}, {1, 1, 1, 1});
}

void Renderer::drawRing(const Rect& r, bool lifted) {
  constexpr float kDark = 4, kLight = 4, kGap = 3;
  const Color dark{0.05f, 0.05f, 0.12f, 0.95f}, light = lifted ? Color{0.45f, 0.95f, 1, 1} : Color{1, 0.86f, 0.25f, 1};
  auto frame = [this](const Rect& inside, float width, Color c) {
    const Rect o{inside.x - width, inside.y - width, inside.w + 2 * width, inside.h + 2 * width};
    fill({o.x, o.y, o.w, width}, c);
    fill({o.x, inside.y + inside.h, o.w, width}, c);
    fill({o.x, inside.y, width, inside.h}, c);
    fill({inside.x + inside.w, inside.y, width, inside.h}, c);
  };
  const Rect gap{r.x - kGap, r.y - kGap, r.w + 2 * kGap, r.h + 2 * kGap};
  const Rect lit{gap.x - kLight, gap.y - kLight, gap.w + 2 * kLight, gap.h + 2 * kLight};
  frame(gap, kLight, light);
  frame(lit, kDark, dark);
}

void Renderer::drawUi(const Texts& texts, const std::vector<SceneObject*>& shown) {
  constexpr float kFaint = 0.45f;
  faintSwitchWords(shown, canvas_, faintWords_);
  const bool steeringButtons = steeringButtonsShown(shown);
  for (SceneObject* o : shown) {
    const UiControl* ui = o->ui();
    if (!ui) continue;
    Rect r = canvasRect(*o, canvas_);
    if (ui->hasSlider && ui->slider.isSwitch()) {
      // Its own picture says on or off at a glance: green with the knob right, grey with it left.
      drawSprite(ui->slider.on() ? "ui/interruptor_si" : "ui/interruptor_no", r, {1, 1, 1, 1});
      continue;
    }
    if (ui->hasImage) {
      ButtonLook look = buttonLook(*ui);
      if (canvas_.touch && isTouchControl(*o)) look.tint.a *= static_cast<float>(canvas_.touch->opacity) / 100;
      if (look.sprite->empty())
        fill(r, look.tint);
      else
        drawSprite(deviceSprite(look.sprite->name, device_, steeringButtons), r, look.tint);
    }
    if (ui->hasRawImage && !ui->rawImage.texture.empty() && videoTextures_)
      if (SDL_Texture* t = videoTextures_(ui->rawImage.texture)) {
        // A clip's frames arrive in the same texture.
        list_.live();
        list_.paint(bytes(ui->rawImage.color), -1);
        list_.copy(t, nullptr, frect(r));
      }
    if (ui->hasSlider) drawSlider(*ui, r);
    if (ui->hasText) {
      Color color = ui->text.color;
      if (std::find(faintWords_.begin(), faintWords_.end(), o) != faintWords_.end()) color.a *= kFaint;
      drawText(shownText(ui->text, device_, texts), ui->text.fontSize, color, ui->text.align, r);
    }
  }
}

void Renderer::drawAd(const Texts& texts, const TestAds& ads, double clock) {
  // A test card that scrolls, so a frozen ad is easy to tell from a playing one.
  static const Color kBars[] = {{0.75f, 0.75f, 0.75f, 1}, {0.75f, 0.75f, 0, 1}, {0, 0.75f, 0.75f, 1}, {0, 0.75f, 0, 1},
                                {0.75f, 0, 0.75f, 1},     {0.75f, 0, 0, 1},     {0, 0, 0.75f, 1}};
  constexpr int kCount = sizeof(kBars) / sizeof(kBars[0]);
  const float w = canvas_.w, h = canvas_.h, top = (h - kDesignHeight) / 2;
  float bar = w / kCount, shift = std::fmod(static_cast<float>(clock) * 120.0f, w);
  for (int i = 0; i < kCount * 2; ++i) fill({i * bar - shift, 0, bar + 1, h}, kBars[i % kCount]);
  fill({0, top + 280, w, 160}, {0, 0, 0, 0.7f});
  drawText(texts.shown(shown::kAdTitle.text), shown::kAdTitle.size, {1, 1, 1, 1}, "center",
           {0, top + 280, w, shown::kAdTitle.height});
  drawText(filled(texts.shown(shown::kAdReward.text), std::to_string(ads.secondsLeft())), shown::kAdReward.size,
           {1, 1, 1, 1}, "center", {0, top + 380, w, shown::kAdReward.height});
  fill({0, h - 12, w * ads.elapsed() / TestAds::kLength, 12}, {1, 1, 1, 0.9f});
  if (ads.skippable()) {
    Rect skip = adSkipButton(canvas_);
    fill(skip, {0, 0, 0, 0.8f});
    drawText(texts.shown(shown::kAdSkip.text), shown::kAdSkip.size, {1, 1, 1, 1}, "center", skip);
    if (device_ == InputDevice::Keys) drawRing(skip);  // Return, Space or the pad's A skip it
  }
}

}  // namespace host::sdl
