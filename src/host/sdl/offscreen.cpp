/*
 * Draws the game without a window, into a surface in memory that can be copied out or saved as
 * PNG. The constructor builds surface, software renderer and Renderer in that order, each needing
 * the one before. Each draw collects the shown objects and presents only when the picture changed,
 * so the surface otherwise keeps the last one.
 */
#include "host/sdl/offscreen.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstring>

#include "host/sdl/renderer.h"

namespace host::sdl {

struct OffscreenRenderer::Impl {
  SDL_Surface* surface = nullptr;
  SDL_Renderer* sdl = nullptr;
  std::unique_ptr<Renderer> renderer;
  std::vector<SceneObject*> shown;  ///< kept for its memory
  bool ttf = false;
};

OffscreenRenderer::OffscreenRenderer(const std::string& assetsRoot, Log& log, int width, int height)
    : impl_(std::make_unique<Impl>()) {
  // Remembered so that TTF_Quit only answers an init that succeeded.
  impl_->ttf = TTF_Init() == 0;
  impl_->surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  impl_->sdl = impl_->surface ? SDL_CreateSoftwareRenderer(impl_->surface) : nullptr;
  if (!impl_->sdl) {
    log.error(std::string("no software renderer: ") + SDL_GetError());
    return;
  }
  // Tests and benchmarks need the same picture every run, so a raster nobody prepared is waited for.
  impl_->renderer = std::make_unique<Renderer>(impl_->sdl, assetsRoot, log, true);
}

OffscreenRenderer::~OffscreenRenderer() {
  // Goes first, since its textures belong to the SDL renderer, which in turn draws into the
  // surface freed after it.
  impl_->renderer.reset();
  if (impl_->sdl) SDL_DestroyRenderer(impl_->sdl);
  if (impl_->surface) SDL_FreeSurface(impl_->surface);
  if (impl_->ttf) TTF_Quit();
}

// False means either no renderer or an unchanged picture.
bool OffscreenRenderer::draw(Host& host) {
  if (!impl_->renderer) return false;
  shownObjects(host, impl_->shown);
  impl_->renderer->draw(host, impl_->shown, nullptr);
  if (!impl_->renderer->changed()) return false;
  impl_->renderer->show();
  SDL_RenderPresent(impl_->sdl);
  return true;
}

long OffscreenRenderer::rasterMisses() const { return impl_->renderer ? impl_->renderer->textures().misses() : 0; }

Image OffscreenRenderer::image() const {
  Image out;
  SDL_Surface* s = impl_->surface;
  if (!s) return out;
  out.width = s->w;
  out.height = s->h;
  out.pixels.resize(static_cast<size_t>(s->w) * s->h);
  // Rows are copied one by one because the pitch may exceed width times 4 bytes.
  SDL_LockSurface(s);
  for (int y = 0; y < s->h; ++y)
    std::memcpy(&out.pixels[static_cast<size_t>(y) * s->w], static_cast<const char*>(s->pixels) + y * s->pitch,
                static_cast<size_t>(s->w) * 4);
  SDL_UnlockSurface(s);
  return out;
}

bool OffscreenRenderer::savePng(const std::string& path) const {
  return impl_->surface && IMG_SavePNG(impl_->surface, path.c_str()) == 0;
}

}  // namespace host::sdl
