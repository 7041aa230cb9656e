#pragma once
// Draws one frame of the host on an SDL renderer whose logical size it keeps at the canvas for the
// output's shape: the world through the camera, the glitch effect, the UI on top, and a showing test
// ad over all. A frame is drawn into a list first (host/sdl/draw_list.h), and shown only when it
// differs from what the output shows already: anything drawn over the game (the counter, the
// errors, a tool's view) goes through that list, or calls `lost()`, so a still screen shows it.
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/host.h"
#include "host/screen/edit_view.h"
#include "host/screen/input_device.h"
#include "host/screen/view.h"
#include "host/sdl/animation_clock.h"
#include "host/sdl/draw_list.h"
#include "host/sdl/draw_order.h"
#include "host/sdl/motion_smoothing.h"
#include "host/sdl/text_cache.h"
#include "host/sdl/texture_cache.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace host {
class TestAds;
}

namespace host::sdl {

class Renderer {
 public:
  using VideoTextures = std::function<SDL_Texture*(const std::string& name)>;

  /// `waitForArt`: a sprite whose raster was not prepared waits for it instead of drawing a stand-in.
  Renderer(SDL_Renderer* renderer, const std::string& assetsRoot, Log& log, bool waitForArt = false);
  void setVideoTextures(VideoTextures lookup) { videoTextures_ = std::move(lookup); }
  /// A line drawn over everything in the top-left corner; empty for none.
  void setCounter(std::string text) { counter_ = std::move(text); }
  /// The edit view's picture (kept by the caller), drawn over the game under the errors; null for none.
  void setEditPicture(const EditPicture* picture) { edit_ = picture; }
  /// The content's errors, drawn over the bottom of the canvas until they are cleared.
  void setErrors(const std::vector<std::string>& errors);
  /// Works out everything shown (`ads` may be null) and what drawing it would do, drawing nothing yet.
  void draw(Host& host, const std::vector<SceneObject*>& shown, const TestAds* ads);
  /// Whether the frame worked out last would change what the output shows.
  bool changed() const { return list_.changed(); }
  /// Draws that frame on the renderer, to be presented.
  void show();
  /// The output's pixels were lost (the window exposed, resized): the next frame is drawn in full.
  void lost() { list_.lost(); }
  TextureCache& textures() { return textures_; }
  /// Prompts are worded for this device.
  void setDevice(InputDevice device) { device_ = device; }
  /// The control the menu's focus is on, ringed from the next frame (in another colour when it is
  /// `lifted` to be moved); null for none.
  void setFocus(const SceneObject* focused, bool lifted = false) {
    focused_ = focused;
    lifted_ = lifted;
  }
  /// The glitch and the death flash drawn faint and still.
  void setReduceFlashing(bool on) { reduceFlashing_ = on; }
  const TextureCache& textures() const { return textures_; }
  /// The parts of the output's edges that notches and rounded corners take.
  void setSafeArea(Insets parts) { safeArea_ = parts; }
  /// The player's touch layout (kept by the caller), from the next canvas on.
  void setTouchLayout(const TouchLayout* layout) { touch_ = layout; }
  /// The canvas the last frame was drawn on (and the controls laid out for); the one the next frame
  /// will use after `syncCanvas`.
  const Canvas& canvas() const { return canvas_; }
  /// Fits the canvas to the output's current shape; true when it changed.
  bool syncCanvas();
  /// Whether the next frame's art is ready: the plan of a newly entered scene (or output size) is
  /// made without waiting for it, and a slice of its rasters and texts is taken in. Where rasters
  /// have no workers, a run's first frame waits so, a slice per display frame, not in one long task.
  bool drawable(Host& host);

 private:
  /// A world sprite of this frame as it will be drawn: raster, tint, canvas top-left and turn.
  struct SpriteDraw {
    RasterKey key;
    Color color;
    float x = 0, y = 0, angle = 0;
  };

  /// Rasterises what a newly entered scene (or a new output size) will draw.
  void prepare(Host& host);
  /// Plans a newly entered scene's (or a new output size's) rasters, waiting for its first frame's
  /// with `wait`.
  void plan(Host& host, bool wait);
  /// Starts the texts of the UI shown now and answers the hidden ones, to be started behind them
  /// (over the scene's strings, which stay as they are until then).
  std::vector<TextLookView> prepareShownTexts(Host& host);
  /// `text` drawn at `size` canvas pixels in a box `width` canvas pixels wide, in output pixels.
  TextLookView textLook(std::string_view text, float size, std::string_view align, float width) const;
  void drawWorld(Host& host, SceneObject& camera, const std::vector<SceneObject*>& shown);
  /// The raster for drawing `key` now (see TextureCache::get).
  SpriteTexture texture(const RasterKey& key);
  /// Draws raster `t` tinted `color` to fill `width` x `height` output pixels from canvas point
  /// (x, y), turned `angle` degrees about its centre and mirrored by the SDL_RendererFlip `flip`.
  void drawRaster(const SpriteTexture& t, Color color, float x, float y, int width, int height, float scale,
                  float angle, int flip);
  /// Draws world sprite `d`, whose art is past the raster bounds, by the tiles in sight, each 1:1;
  /// until they are all made, the nearest whole raster scaled. Asks for the tiles about to come into sight.
  void drawTiles(const SpriteDraw& d, float scale);
  /// Tints the copies that follow, of a raster that is `opaque` or not, as `color`.
  void useTint(Color color, bool opaque);
  /// Copies texture `t` to fill `width` x `height` output pixels at canvas point (x, y).
  void copy(SDL_Texture* t, int textureWidth, int textureHeight, float x, float y, int width, int height, float scale);
  void drawGlitch(float strength, const Time& time);
  void drawUi(const Texts& texts, const std::vector<SceneObject*>& shown);
  void drawSlider(const UiControl& ui, const Rect& r);
  void drawAd(const Texts& texts, const TestAds& ads, double clock);
  void drawErrors();
  /// The edit view's picture, in rectangles and texts as the rest.
  void drawEdit();
  /// A line `width` canvas pixels wide from `a` to `b`.
  void drawLine(Point a, Point b, Color color, float width);
  /// Text `t` tinted `color` with its top-left at canvas point (x, y).
  void copyText(const RenderedText& t, Color color, float x, float y);
  /// The focus ring round `r`: a light band inside a dark one, clear over light and dark buttons.
  void drawRing(const Rect& r, bool lifted = false);
  void drawText(std::string_view text, float size, Color color, std::string_view align, const Rect& r);
  void drawSprite(const std::string& name, const Rect& r, Color tint);
  void fill(const Rect& r, Color c);
  /// Output pixels per canvas pixel (above 1 in a large or HiDPI window).
  float outputScale() const;
  /// Whether the canvas covers the whole output (no letterbox bars).
  bool canvasFillsOutput() const;

  SDL_Renderer* sdl_;
  bool waitForArt_;
  TextureCache textures_;
  TextCache texts_;
  MotionSmoothing smoothing_;
  AnimationClock animations_;
  VideoTextures videoTextures_;
  unsigned glitchSeed_ = 1, glitchStart_ = 1;  ///< the glitch's random state now, and at its frame's start
  double glitchTime_ = -1;                      ///< the game time of the glitch's frame
  InputDevice device_ = InputDevice::Touch;
  const SceneObject* focused_ = nullptr;
  bool lifted_ = false;
  bool reduceFlashing_ = false;
  std::string counter_;
  Insets safeArea_;
  const TouchLayout* touch_ = nullptr;
  Canvas canvas_{0, 0, {}};
  std::string errors_;                                  ///< the error overlay's text; empty for none
  const EditPicture* edit_ = nullptr;
  std::string place_;                                   ///< drawText's place name, kept for its memory
  RasterKey uiKey_;                                     ///< drawSprite's raster, kept for its memory
  RasterKey tileKey_;                                   ///< drawTiles' tile, kept for its memory
  std::vector<SpriteTexture> tiles_;                    ///< drawTiles' tiles in sight, kept for its memory
  std::vector<SceneObject*> faintWords_;                ///< drawUi's switch words out of force, kept for its memory
  DrawOrder drawOrder_;
  std::vector<SpriteDraw> sprites_;  ///< this frame's, in painting order; kept for its memory
  DrawList list_;
  long scenesEntered_ = -1;
  float preparedScale_ = 0;
  Canvas preparedCanvas_{0, 0, {}};
  std::vector<RasterKey> firstRasters_;  ///< what the plan's first frame shows
};

}  // namespace host::sdl
