#pragma once
// The game window and its renderer: a canvas shaped to the window (see Canvas) in a resizable, HiDPI-aware window,
// vsync when the driver offers it, fullscreen on request, and PNG screenshots of what it shows.
//
// Without a GPU, OpenGL is emulated on the CPU (Mesa's llvmpipe), which spreads each frame over
// many threads: on two cores a level's frame took twice as long as with SDL's own software
// renderer, which copies this game's exact-size rasters unscaled. So such a GL is not used, unless
// SDL_RENDER_DRIVER asks for a renderer. Where no GPU device is there at all, GL is not even tried:
// loading Mesa's CPU rasteriser alone takes about 50 MB of resident memory.
#include <cstdio>
#include <string>
#include <string_view>

struct SDL_Window;
struct SDL_Renderer;

namespace host::sdl {

/// Whether an OpenGL renderer string (GL_RENDERER) names a rasteriser that runs on the CPU.
bool cpuRasteriser(std::string_view glRenderer);

/// The window's size at start: the largest 16:9 that fits an area of `w` by `h` (the display's usable
/// part less the window's frame), in whole steps of 16 by 9, and never below 320x180.
void windowSizeFor(int w, int h, int& outW, int& outH);

/// Whether the device folder `dev` (/dev) offers a GPU to draw with: a DRM render node or an NVIDIA
/// device. A display-only DRM card (a firmware framebuffer) is not one.
bool gpuDevicePresent(const std::string& dev);

class Window {
 public:
  Window() = default;
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  /// False with `error` set when no window or renderer can be made.
  bool open(const std::string& title, bool fullscreen, std::string& error);
  /// The icon the desktop shows for the window; a picture that cannot be read leaves the default.
  void setIcon(const std::string& path);
  void toggleFullscreen();
  /// Window size in window coordinates (touch positions are fractions of it).
  void size(int& width, int& height) const;
  /// Writes what the renderer holds now (before present) as a PNG, to `path` or to an open `file`
  /// (`name` names it in the error).
  bool screenshot(const std::string& path, std::string& error) const;
  bool screenshot(std::FILE* file, const std::string& name, std::string& error) const;
  /// Whether presenting waits for the display; without it the loop paces itself.
  bool vsync() const { return vsync_; }
  bool fullscreen() const { return fullscreen_; }
  SDL_Renderer* renderer() const { return renderer_; }
  /// Frames a second of the display the window is on; 60 when it does not say.
  int refreshRate() const;

 private:
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  bool fullscreen_ = false;
  bool vsync_ = false;
};

}  // namespace host::sdl
