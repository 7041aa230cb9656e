#pragma once
// Draws one frame of the host on an SDL renderer whose logical size is the 1280x720 canvas: the
// world through the camera, the glitch effect, the UI on top, and a showing test ad over all.
#include <functional>
#include <string>
#include <vector>

#include "host/host.h"
#include "host/sdl/animation_clock.h"
#include "host/sdl/input_device.h"
#include "host/sdl/motion_smoothing.h"
#include "host/sdl/text_cache.h"
#include "host/sdl/texture_cache.h"
#include "host/sdl/view.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace host::sdl {

class TestAds;

class Renderer {
 public:
  using VideoTextures = std::function<SDL_Texture*(const std::string& name)>;

  Renderer(SDL_Renderer* renderer, const std::string& assetsRoot, Log& log);
  void setVideoTextures(VideoTextures lookup) { videoTextures_ = std::move(lookup); }
  /// Draws everything shown; `ads` may be null. Does not present.
  void draw(Host& host, const std::vector<SceneObject*>& shown, const TestAds* ads);
  TextureCache& textures() { return textures_; }
  /// Prompts are worded for this device.
  void setDevice(InputDevice device) { device_ = device; }
  /// The glitch and the death flash drawn faint and still.
  void setReduceFlashing(bool on) { reduceFlashing_ = on; }

 private:
  void drawWorld(Host& host, const std::vector<SceneObject*>& shown);
  void drawGlitch(float strength, long frame);
  void drawUi(const std::vector<SceneObject*>& shown);
  void drawSlider(const UiControl& ui, const Rect& r);
  void drawAd(const TestAds& ads, double clock);
  void drawText(const std::string& text, float size, Color color, const std::string& align, const Rect& r);
  void drawSprite(const std::string& name, const Rect& r, Color tint);
  void fill(const Rect& r, Color c);
  /// Output pixels per canvas pixel (above 1 in a large or HiDPI window).
  float outputScale() const;

  SDL_Renderer* sdl_;
  TextureCache textures_;
  TextCache texts_;
  MotionSmoothing smoothing_;
  AnimationClock animations_;
  VideoTextures videoTextures_;
  unsigned glitchSeed_ = 1;
  InputDevice device_ = InputDevice::Touch;
  bool reduceFlashing_ = false;
};

}  // namespace host::sdl
