/*
 * Keeps sprite rasters as banded textures within a byte budget, making the missing ones in the
 * background. A request passes from ask() into waiting_, through dispatch() to the workers, and
 * back through collect(), which uploads it band by band until finish() files it in textures_.
 * pending_ holds its key for that whole way, so no raster is asked for twice at once. Each use
 * stamps an entry with a rising tick, by which evict() tells what the last frame drew and what is
 * oldest. textures_ and byName_ must change together, because lookups through byName_ do not check
 * for a missing entry.
 */
#include "host/sdl/texture_cache.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <string_view>

#include "host/loader/content_files.h"
#include "host/sdl/raster_tiles.h"
#include "host/services.h"
#include "host/system/cores.h"

namespace fs = std::filesystem;

namespace host::sdl {

namespace {

// One core is left for the game thread: 1 or 2 usable cores give one worker, 4 give three, and 5
// or more give four.
int workerCount() { return std::clamp(usableCores() - 1, 1, 4); }

void destroy(std::vector<RasterBand>& bands) {
  for (RasterBand& b : bands) SDL_DestroyTexture(b.texture);
  bands.clear();
}

// Bands are added top to bottom without gaps, so the end of the last one is also the row where an
// upload resumes.
int rowsDone(const std::vector<RasterBand>& bands) { return bands.empty() ? 0 : bands.back().y + bands.back().height; }

/// The bytes a raster of `key` takes; PNG art (drawn at its own size) is counted once made.
long requestBytes(const RasterKey& key) {
  // dispatch() adds this figure and finish() subtracts it, so it must depend on the key alone or
  // inFlightBytes_ would drift.
  if (!key.tile()) return 4L * key.width * key.height;
  PixelRect r = tileRect(key);
  return 4L * r.w * r.h;
}

RasterKey keyOf(const auto& ref) {
  return {ref.name, ref.width, ref.height, ref.mirrorX, ref.mirrorY, ref.tileColumn, ref.tileRow};
}

}  // namespace

std::pair<int, int> rasterSize(int width, int height) {
  // A raster this large takes a worker about a tenth of a second; larger art is drawn scaled.
  constexpr double kSide = 4096, kArea = 4096.0 * 1024;
  double w = std::max(width, 1), h = std::max(height, 1);
  // The area bound takes a square root because shrinking both sides by s shrinks the area by s
  // squared. 4096 x 4096 has four times the area allowed, so it becomes 2048 x 2048; 8192 x 1024
  // is held by its side and becomes 4096 x 512.
  double shrink = std::min({1.0, kSide / w, kSide / h, std::sqrt(kArea / (w * h))});
  return {std::max(1, static_cast<int>(w * shrink)), std::max(1, static_cast<int>(h * shrink))};
}

TextureCache::TextureCache(SDL_Renderer* renderer, std::string spritesDir, Log& log, bool waitOnMiss)
    : renderer_(renderer), dir_(std::move(spritesDir)), log_(log), waitOnMiss_(waitOnMiss), workers_(workerCount()) {}

TextureCache::~TextureCache() {
  for (auto& [key, e] : textures_) destroy(e.bands);
  // An upload cut short still owns its surface as well as the bands made so far.
  for (Upload& u : uploads_) {
    destroy(u.bands);
    SDL_FreeSurface(u.raster.surface);
  }
}

std::shared_ptr<const SpriteArt> TextureCache::art(const std::string& name) {
  if (auto it = art_.find(name); it != art_.end()) return it->second;
  if (missing_.count(name)) return nullptr;
  auto a = std::make_shared<SpriteArt>();
  std::string error;
  for (const char* ext : {".svg", ".png"}) {
    a->svg = ext == std::string_view(".svg");
    if (readContentFile((fs::path(dir_) / (name + ext)).string(), ContentKind::Sprite, a->data, error))
      return art_.emplace(name, std::move(a)).first->second;
    // Only a missing .svg leads on to the .png. Any other error stops here, with a->svg telling
    // the message below which file failed.
    if (error != "is missing") break;
  }
  missing_.insert(name);
  if (error == "is missing") log_.error("no sprite art '" + name + "' (sprites/" + name + ".svg or .png)");
  else log_.error("sprites/" + name + (a->svg ? ".svg " : ".png ") + error);
  return nullptr;
}

// PNG art gets size 0 x 0, so all the sizes it is drawn at share one raster. The result refers to
// the name inside `key`, which must outlive it.
TextureCache::KeyRef TextureCache::normalised(const RasterKey& key, const SpriteArt& a) {
  auto [w, h] = !a.svg       ? std::pair{0, 0}
                : key.tile() ? std::pair{key.width, key.height}
                             : rasterSize(key.width, key.height);
  return {key.name, w, h, key.mirrorX, key.mirrorY, key.tileColumn, key.tileRow};
}

void TextureCache::beginPlan() {
  plan_.clear();
  plannedBytes_ = 0;
}

void TextureCache::prepare(const RasterKey& wanted, Want want) {
  auto a = art(wanted.name);
  if (!a) return;
  KeyRef ref = normalised(wanted, *a);
  RasterKey key = keyOf(ref);
  long bytes = requestBytes(key);
  auto [it, added] = plan_.try_emplace(std::move(key), want == Want::Kept);
  if (added) {
    // With a budget of 32 MiB and 30 MiB planned, a spare raster of 4 MiB is left out, though a
    // later one of 2 MiB still fits. Kept rasters are planned even past the budget.
    if (want == Want::Spare && plannedBytes_ + bytes > budget_) {
      plan_.erase(it);
      return;
    }
    plannedBytes_ += bytes;
  } else if (want == Want::Kept) {
    // A raster planned twice counts its bytes once, and a spare one can become kept but not the
    // reverse.
    it->second = true;
  }
  ask(a, ref, false);
}

void TextureCache::want(const RasterKey& key) {
  if (auto a = art(key.name)) ask(a, normalised(key, *a), false);
}

void TextureCache::ask(const std::shared_ptr<const SpriteArt>& a, const KeyRef& ref, bool now) {
  if (auto it = textures_.find(ref); it != textures_.end()) {
    it->second.used = ++tick_;
    return;
  }
  RasterKey key = keyOf(ref);
  // Wanted now: ahead of what a scene's plan still waits for.
  if (pending_.insert(key).second) {
    waiting_.push_back({std::move(key), a});
    // Moves the new last request to the front: A, B, C becomes C, A, B, the others keeping their
    // order.
    if (now) std::rotate(waiting_.begin(), waiting_.end() - 1, waiting_.end());
  } else if (now) {
    auto same = [&](const RasterRequest& r) { return !KeyOrder()(r.key, ref) && !KeyOrder()(ref, r.key); };
    // A request no longer in waiting_ is already with the workers or being uploaded, and cannot be
    // hurried.
    if (auto it = std::find_if(waiting_.begin(), waiting_.end(), same); it != waiting_.end())
      std::rotate(waiting_.begin(), it, it + 1);
  }
  dispatch();
}

void TextureCache::dispatch() {
  // A raster may take up to 16 MiB, over the 8 MiB limit, so one is let through whenever nothing
  // is in flight; otherwise it would wait forever. Only the front is considered, so a small
  // request does not overtake a large one.
  while (!waiting_.empty() &&
         (inFlight_ == 0 || inFlightBytes_ + requestBytes(waiting_.front().key) <= kInFlightBytes)) {
    ++inFlight_;
    inFlightBytes_ += requestBytes(waiting_.front().key);
    workers_.push(std::move(waiting_.front()));
    waiting_.pop_front();
  }
}

void TextureCache::setOutputPixels(double pixels) {
  // 1920 x 1080 has 2.25 times the pixels of 1280 x 720 and gets 72 MiB; smaller outputs keep the
  // full 32 MiB.
  budget_ = static_cast<long>(static_cast<double>(kBudgetBytes) * std::max(1.0, pixels / (1280.0 * 720)));
}

SpriteTexture TextureCache::get(const RasterKey& wanted) {
  auto use = [this](auto it) -> SpriteTexture {
    it->second.used = ++tick_;
    const Entry& e = it->second;
    return {&e.bands, e.width, e.height, it->first.mirrorX, it->first.mirrorY, e.opaque};
  };
  // Most asks are for SVG art within the raster bounds, whose key is its own normalised form.
  if (auto it = textures_.find(wanted); it != textures_.end()) return use(it);
  auto a = art(wanted.name);
  if (!a) return {};
  KeyRef key = normalised(wanted, *a);
  if (auto it = textures_.find(key); it != textures_.end()) return use(it);
  ++misses_;
  ask(a, key, true);
  if (waitOnMiss_) {
    collect(true);
    if (auto it = textures_.find(key); it != textures_.end()) return use(it);
  }
  return wanted.tile() ? SpriteTexture{} : closest(wanted);
}

bool TextureCache::ready(const RasterKey& key) {
  auto a = art(key.name);
  // Art that cannot be had counts as ready, so that a caller waiting for it does not wait forever.
  return !a || textures_.find(normalised(key, *a)) != textures_.end();
}

SpriteTexture TextureCache::closest(const RasterKey& key) const {
  SpriteTexture best;
  long bestScore = std::numeric_limits<long>::max();
  auto [from, to] = byName_.equal_range(key.name);
  for (auto it = from; it != to; ++it) {
    const RasterKey& k = it->second;
    if (k.tile()) continue;
    // Only areas are compared, not shapes: for 100 x 100, a 200 x 50 raster (difference 0) wins
    // over a 90 x 90 one (difference 1900).
    long score = std::labs(static_cast<long>(k.width) * k.height - static_cast<long>(key.width) * key.height);
    if (score >= bestScore) continue;
    const Entry& e = textures_.find(k)->second;
    best = {&e.bands, e.width, e.height, k.mirrorX, k.mirrorY, e.opaque};
    bestScore = score;
  }
  return best;
}

void TextureCache::collect(bool all) {
  // If the last collect was at tick 40 and the frame since used ticks 41 to 55, evictable_ becomes
  // 40: an entry last used at 38 may go, one used at 47 stays.
  evictable_ = lastCollect_;
  lastCollect_ = tick_;
  long budget = kBandPixels;
  // With `all`, each finished raster lets waiting ones go to the workers, until none is left.
  do {
    for (RasterResult& r : workers_.take(all)) uploads_.push_back({std::move(r), {}});
    while (!uploads_.empty() && (all || budget > 0)) {
      Upload& u = uploads_.front();
      if (SDL_Surface* s = u.raster.surface) {
        // At least one band a collect, and never a band past the budget after the first.
        if (!all && budget < kBandPixels && bandRows(*s, rowsDone(u.bands)) * static_cast<long>(s->w) > budget) break;
        int before = rowsDone(u.bands);
        bool made = uploadBand(u);
        budget -= static_cast<long>(rowsDone(u.bands) - before) * s->w;
        // A failed band falls through to finish(), which sees that rows are missing.
        if (made && rowsDone(u.bands) < s->h) continue;
      }
      finish(u);
      uploads_.pop_front();
    }
  } while (all && inFlight_ > 0);
}

int TextureCache::bandRows(const SDL_Surface& s, int y) {
  // A raster 4096 wide gets bands of 256 rows. The minimum of one row keeps any width advancing.
  return std::min(s.h - y, static_cast<int>(std::max(1L, kBandPixels / s.w)));
}

bool TextureCache::uploadBand(Upload& u) {
  SDL_Surface* s = u.raster.surface;  // ARGB8888, as rasterise() makes every raster
  int y = rowsDone(u.bands);
  int rows = bandRows(*s, y);
  SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, s->w, rows);
  if (!t || SDL_UpdateTexture(t, nullptr, static_cast<const char*>(s->pixels) + static_cast<long>(y) * s->pitch,
                              s->pitch) != 0) {
    // The error is read before the texture is destroyed, as a later SDL call may replace it.
    u.raster.error = SDL_GetError();
    if (t) SDL_DestroyTexture(t);
    return false;
  }
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  u.bands.push_back({t, y, rows});
  uploadedPixels_ += static_cast<long>(rows) * s->w;
  return true;
}

void TextureCache::finish(Upload& u) {
  RasterResult& r = u.raster;
  pending_.erase(r.key);
  int w = r.surface ? r.surface->w : 0, h = r.surface ? r.surface->h : 0;
  SDL_FreeSurface(r.surface);
  --inFlight_;
  inFlightBytes_ -= requestBytes(r.key);
  // Room is handed on before the failure check, so a bad raster does not hold up those waiting.
  dispatch();
  const std::string& name = r.key.name;
  if (h == 0 || rowsDone(u.bands) < h) {
    destroy(u.bands);
    // Several sizes of the same bad art can fail; only the first is logged. From then on art()
    // answers nothing for the name.
    if (!missing_.insert(name).second) return;
    art_.erase(name);
    log_.error("cannot read sprite art '" + name + "': " + r.error);
    return;
  }
  Entry entry{std::move(u.bands), w, h, ++tick_, r.opaque};
  bytes_ += entry.bytes();
  // The new raster is counted but not yet in textures_, so it cannot evict itself. When nothing
  // may go, the budget is exceeded.
  while (bytes_ > budget_ && evict()) {
  }
  // The key is copied here before the next line moves it away, and `name` refers into it.
  byName_.emplace(name, r.key);
  textures_[std::move(r.key)] = std::move(entry);
}

void TextureCache::forget(const std::string& name) {
  art_.erase(name);
  missing_.erase(name);
  auto [from, to] = byName_.equal_range(name);
  for (auto it = from; it != to; ++it) {
    auto entry = textures_.find(it->second);
    bytes_ -= entry->second.bytes();
    destroy(entry->second.bands);
    textures_.erase(entry);
  }
  byName_.erase(from, to);
}

bool TextureCache::evict() {
  // The least recently drawn of what the plan does not keep, else of what it keeps.
  auto kept = [this](const RasterKey& k) {
    auto p = plan_.find(k);
    return p != plan_.end() && p->second;
  };
  auto oldest = textures_.end();
  bool oldestKept = true;
  for (auto it = textures_.begin(); it != textures_.end(); ++it) {
    if (it->second.used > evictable_) continue;
    bool k = kept(it->first);
    // Being outside the kept plan outranks age: an unkept entry used at tick 20 goes before a kept
    // one used at 5. Age decides only between entries of the same standing.
    if (oldest == textures_.end() || (oldestKept && !k) || (k == oldestKept && it->second.used < oldest->second.used)) {
      oldest = it;
      oldestKept = k;
    }
  }
  if (oldest == textures_.end()) return false;
  auto [from, to] = byName_.equal_range(oldest->first.name);
  // One name can have many rasters, so the exact key is sought, and before the texture entry that
  // holds it is erased.
  for (auto it = from; it != to; ++it)
    if (!KeyOrder()(it->second, oldest->first) && !KeyOrder()(oldest->first, it->second)) {
      byName_.erase(it);
      break;
    }
  bytes_ -= oldest->second.bytes();
  destroy(oldest->second.bands);
  textures_.erase(oldest);
  return true;
}

}  // namespace host::sdl
