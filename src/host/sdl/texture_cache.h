#pragma once
// Sprite textures by name, kept across scene loads. SVG art is rasterised at exactly the pixel size
// it is drawn, so drawing copies it unscaled (crisp, and far cheaper in software drivers); PNG art
// is loaded once at its own size. A mirrored sprite has its own mirrored texture, since the software
// driver's mirroring copy builds a new surface on every call.
//
// Rasterising never happens while a frame is drawn: a scene's rasters are prepared before its first
// frame, and a raster asked for that was not prepared (a miss) is made on a worker while the nearest
// raster of the same art stands in for it.
//
// Making a texture of a finished raster is the game thread's work, and fresh memory makes it slow
// (a 4-megapixel texture takes 15-30 ms), so a large raster is kept as bands of rows and a frame
// turns at most about a megapixel into textures.
//
// Memory is bounded twice: the textures kept, by bytes (the least recently drawn go first, never
// one drawn in the last frame), and the rasters asked of the workers and not yet made into
// textures (the rest wait their turn), so that a scene's plan never holds its pixels twice over.
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "host/sdl/raster_queue.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace host {
class Log;
}

namespace host::sdl {

/// The pixel size an SVG is rasterised at for a sprite drawn `width` x `height` output pixels: that
/// size, or for art drawn larger than a raster may be (a level's backdrop under a close camera) the
/// largest size of the same shape within the bounds, drawn scaled.
std::pair<int, int> rasterSize(int width, int height);

/// Rows `y` to `y + height` of a raster, as one texture as wide as the raster.
struct RasterBand {
  SDL_Texture* texture;
  int y, height;
};

/// A raster to draw (its bands, top first) and the mirroring it already carries (a stand-in may
/// differ from what was asked). The bands stay valid until the next collect().
struct SpriteTexture {
  const std::vector<RasterBand>* bands = nullptr;
  int width = 0, height = 0;  ///< raster pixels
  bool mirroredX = false, mirroredY = false;
  bool opaque = false;  ///< every pixel
  explicit operator bool() const { return bands != nullptr; }
};

class TextureCache {
 public:
  /// The most raster pixels one band holds, and one collect(false) turns into textures (at least a band).
  static constexpr long kBandPixels = 1L << 20;
  /// Texture bytes kept at an output of 1280x720 (a larger output keeps more, by its area): about
  /// nine canvases' worth, what a level draws under its cameras in either facing, give or take.
  static constexpr long kBudgetBytes = 32L << 20;
  /// Raster bytes on the workers or waiting to be made into textures (at least one raster).
  static constexpr long kInFlightBytes = 8L << 20;

  /// `waitOnMiss`: a miss blocks until its raster is made (repeatable pictures for tests and replays).
  TextureCache(SDL_Renderer* renderer, std::string spritesDir, Log& log, bool waitOnMiss = false);
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  /// The raster for drawing now. A miss counts, starts its raster on a worker and answers the nearest
  /// whole raster of the same art (for a tile, nothing), or nothing; art that is missing or unreadable
  /// answers nothing (logged once).
  SpriteTexture get(const RasterKey& key);
  /// How much a scene's plan wants a raster: a `Kept` one is made and, of the rasters not drawn in
  /// the last frame, dropped last; a `Spare` one is made only while the plan's rasters fit the
  /// budget (a plan past it would drop what it made to make the rest), and is dropped first.
  enum class Want { Kept, Spare };
  /// A new plan (a scene entered, a new output size): what the last one kept may go.
  void beginPlan();
  /// Starts the raster on a worker unless it is ready or on its way; a ready one counts as just used.
  void prepare(const RasterKey& key, Want want = Want::Kept);
  /// The same outside any plan, behind what waits: a tile that may come into sight.
  void want(const RasterKey& key);
  /// Whether `key`'s raster is ready to draw, or never will be (its art is missing or unreadable).
  bool ready(const RasterKey& key);
  /// The ready whole raster of `key`'s art nearest its size (none: nothing), asking for nothing.
  SpriteTexture closest(const RasterKey& key) const;
  /// Drops every raster of `name` and its art, read again when next asked for (the file changed).
  void forget(const std::string& name);
  /// Takes in the rasters the workers finished, a band's worth of pixels of them or less; with
  /// `all`, waits for every one asked for and takes in all.
  void collect(bool all);
  /// Rasters asked for while drawing that were not ready.
  long misses() const { return misses_; }
  /// Raster pixels turned into textures so far.
  long uploadedPixels() const { return uploadedPixels_; }
  size_t size() const { return textures_.size(); }
  /// Bytes of the textures kept, and the most they may take (soft: the last frame's stay).
  long bytes() const { return bytes_; }
  /// Bytes of the rasters on the workers or waiting to become textures.
  long inFlightBytes() const { return inFlightBytes_; }
  long budget() const { return budget_; }
  /// A new scene is entered: what the last frame drew showed the scene left, and may go for its rasters.
  void sceneEntered() { lastCollect_ = tick_; }
  /// Scales the budget to an output of this many pixels.
  void setOutputPixels(double pixels);
  /// Sets the budget itself (tests).
  void setBudget(long bytes) { budget_ = bytes; }

 private:
  struct Entry {
    std::vector<RasterBand> bands;
    int width, height;
    long used;
    bool opaque;
    long bytes() const { return 4L * width * height; }
  };
  /// A finished raster being turned into textures, band by band.
  struct Upload {
    RasterResult raster;
    std::vector<RasterBand> bands;
  };
  /// A key to look up without copying its name.
  struct KeyRef {
    const std::string& name;
    int width, height;
    bool mirrorX, mirrorY;
    int tileColumn, tileRow;
  };
  struct KeyOrder {
    using is_transparent = void;
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
      return std::tie(a.name, a.width, a.height, a.mirrorX, a.mirrorY, a.tileColumn, a.tileRow) <
             std::tie(b.name, b.width, b.height, b.mirrorX, b.mirrorY, b.tileColumn, b.tileRow);
    }
  };
  std::shared_ptr<const SpriteArt> art(const std::string& name);
  /// Asks for raster `ref` (normalised) of art `a`: `now` puts it ahead of those still waiting.
  void ask(const std::shared_ptr<const SpriteArt>& a, const KeyRef& ref, bool now);
  /// The key with PNG art's size and the raster bounds applied (a tile keeps its whole raster's size).
  static KeyRef normalised(const RasterKey& key, const SpriteArt& art);
  /// Makes the next band of `u`'s textures; false when the renderer cannot.
  bool uploadBand(Upload& u);
  /// Rows of the band of raster `s` that starts at row `y`.
  static int bandRows(const SDL_Surface& s, int y);
  void finish(Upload& u);
  /// Hands waiting requests to the workers while the bytes in flight allow.
  void dispatch();
  /// Drops the least recently drawn texture not drawn in the last frame; false when there is none.
  bool evict();

  SDL_Renderer* renderer_;
  std::string dir_;
  Log& log_;
  bool waitOnMiss_;
  RasterQueue workers_;
  std::map<std::string, std::shared_ptr<const SpriteArt>> art_;
  std::set<std::string> missing_;
  std::map<RasterKey, Entry, KeyOrder> textures_;
  std::multimap<std::string, RasterKey> byName_;  ///< art name to the keys of its ready rasters
  std::set<RasterKey, KeyOrder> pending_;  ///< waiting, asked of the workers or being uploaded
  std::map<RasterKey, bool, KeyOrder> plan_;  ///< the plan's rasters, true for the kept ones
  long plannedBytes_ = 0;
  std::deque<RasterRequest> waiting_;
  std::deque<Upload> uploads_;
  long inFlight_ = 0;       ///< requests handed to the workers and not yet finished
  long inFlightBytes_ = 0;  ///< their bytes
  long bytes_ = 0;
  long budget_ = kBudgetBytes;
  long lastCollect_ = 0;  ///< the tick at the last collect
  long evictable_ = 0;    ///< during a collect, the tick at the one before: what was used since was drawn in the last frame
  long tick_ = 0;
  long misses_ = 0;
  long uploadedPixels_ = 0;
};

}  // namespace host::sdl
