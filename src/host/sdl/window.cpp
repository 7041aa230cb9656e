#include "host/sdl/window.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <initializer_list>

#include "host/screen/view.h"

namespace host::sdl {

bool cpuRasteriser(std::string_view glRenderer) {
  for (std::string_view name : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast"})
    if (glRenderer.find(name) != std::string_view::npos) return true;
  return false;
}

bool gpuDevicePresent(const std::string& dev) {
  namespace fs = std::filesystem;
  std::error_code ec;
  for (auto [folder, prefix] : {std::pair{"/dri", "renderD"}, std::pair{"", "nvidia"}})
    for (fs::directory_iterator it(dev + folder, ec), end; !ec && it != end; it.increment(ec))
      if (it->path().filename().string().rfind(prefix, 0) == 0) return true;
  return false;
}

namespace {

/// Whether this system may have a GPU; only a Linux desktop's devices can tell it has none.
bool mayHaveGpu() {
#if defined(__linux__) && !defined(__ANDROID__)
  return gpuDevicePresent("/dev");
#else
  return true;
#endif
}

/// Whether `r` draws through an OpenGL whose rasteriser runs on the CPU.
bool glOnTheCpu(SDL_Renderer* r) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(r, &info) != 0 || std::string_view(info.name).substr(0, 6) != "opengl") return false;
  // The renderer's context is current on this thread once it is made.
  using GetString = const unsigned char* (*)(unsigned);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  constexpr unsigned kGlRenderer = 0x1F01;
  const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
  return name && cpuRasteriser(reinterpret_cast<const char*>(name));
}

}  // namespace

Window::~Window() {
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
}

void windowSizeFor(int w, int h, int& outW, int& outH) {
  int steps = std::max(std::min(w / 16, h / 9), 20);
  outW = 16 * steps;
  outH = 9 * steps;
}

bool Window::open(const std::string& title, bool fullscreen, std::string& error) {
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  // A window of the design's size on a display of that size would lose its bottom under the
  // panels and the title bar: it takes the largest 16:9 that fits what the display leaves free.
  int w = static_cast<int>(kDesignWidth), h = static_cast<int>(kDesignHeight);
  SDL_Rect usable;
#ifdef __EMSCRIPTEN__
  bool fit = false;  // the page sizes the canvas
#else
  bool fit = SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0;
#endif
  if (fit) windowSizeFor(usable.w, usable.h, w, h);
  window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
  if (!window_) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return false;
  }
  int top = 0, left = 0, bottom = 0, right = 0;
  if (fit && !fullscreen && SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) == 0 && top + bottom + left + right > 0) {
    windowSizeFor(usable.w - left - right, usable.h - top - bottom, w, h);
    SDL_SetWindowSize(window_, w, h);
    SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
  }
  fullscreen_ = fullscreen;
  SDL_SetWindowMinimumSize(window_, 320, 180);
  // The software renderer would otherwise present its frame through a GL texture, which without a
  // GPU is a second software renderer (half the CPU of a frame); plain X images are far cheaper.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  const bool choose = !(asked && *asked);
  if (!choose || mayHaveGpu())
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (renderer_ && choose && glOnTheCpu(renderer_)) {
    SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
  }
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_) {
    error = std::string("cannot draw in the window: ") + SDL_GetError();
    return false;
  }
  SDL_RendererInfo info;
  vsync_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC);
  SDL_RenderSetLogicalSize(renderer_, static_cast<int>(kDesignWidth), static_cast<int>(kDesignHeight));
  return true;
}

void Window::setIcon(const std::string& path) {
  if (SDL_Surface* icon = IMG_Load(path.c_str())) {
    SDL_SetWindowIcon(window_, icon);
    SDL_FreeSurface(icon);
  }
}

void Window::toggleFullscreen() {
  fullscreen_ = !fullscreen_;
  SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

int Window::refreshRate() const {
  SDL_DisplayMode mode;
  int display = SDL_GetWindowDisplayIndex(window_);
  if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0 || mode.refresh_rate <= 0) return 60;
  return mode.refresh_rate;
}

void Window::size(int& width, int& height) const { SDL_GetWindowSize(window_, &width, &height); }

bool Window::screenshot(const std::string& path, std::string& error) const {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) {
    error = "cannot save the screenshot '" + path + "': " + std::strerror(errno);
    return false;
  }
  bool ok = screenshot(file, path, error);
  return std::fclose(file) == 0 && ok;
}

bool Window::screenshot(std::FILE* file, const std::string& name, std::string& error) const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  // Reading goes through the viewport; drop the logical size for a moment to get the whole window.
  int logicalW = 0, logicalH = 0;
  SDL_RenderGetLogicalSize(renderer_, &logicalW, &logicalH);
  SDL_RenderSetLogicalSize(renderer_, 0, 0);
  SDL_RenderSetViewport(renderer_, nullptr);
  bool read = s && SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) == 0;
  SDL_RenderSetLogicalSize(renderer_, logicalW, logicalH);
  SDL_RWops* out = read ? SDL_RWFromFP(file, SDL_FALSE) : nullptr;
  bool ok = out && IMG_SavePNG_RW(s, out, 1) == 0 && std::fflush(file) == 0;
  if (!ok) error = "cannot save the screenshot '" + name + "': " + SDL_GetError();
  if (s) SDL_FreeSurface(s);
  return ok;
}

}  // namespace host::sdl
