// A finger on the screen reaches the control drawn under it, on every shape of screen: SDL maps a
// finger to the canvas once, under the renderer's logical size, and the game must not map it again.
#include <gtest/gtest.h>

#include <SDL.h>

#include "host/screen/ui_layout.h"
#include "host/screen/view.h"
#include "host/sdl/renderer.h"
#include "support/test_host.h"

namespace {

using host::Rect;

struct Screen {
  const char* shape;
  int w, h;
};

/// A real window of SDL's dummy driver (no display, nothing loaded), drawn by the game's renderer.
struct OffscreenWindow {
  SDL_Window* window = nullptr;
  SDL_Renderer* sdl = nullptr;
  explicit OffscreenWindow(const Screen& s) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return;
    window = SDL_CreateWindow("test", 0, 0, s.w, s.h, 0);
    if (window) sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  }
  ~OffscreenWindow() {
    if (sdl) SDL_DestroyRenderer(sdl);
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
  }
  /// Where the finger lands on the canvas after SDL has delivered it.
  host::Point touch(float windowX, float windowY, const host::Canvas& canvas, int w, int h) {
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    SDL_Event e{};
    e.type = SDL_FINGERDOWN;
    e.tfinger.windowID = SDL_GetWindowID(window);
    e.tfinger.fingerId = 1;
    e.tfinger.x = windowX / static_cast<float>(w);
    e.tfinger.y = windowY / static_cast<float>(h);
    SDL_PushEvent(&e);
    SDL_Event got{};
    while (SDL_PollEvent(&got))
      if (got.type == SDL_FINGERDOWN) return host::fingerToCanvas(got.tfinger.x, got.tfinger.y, canvas);
    return {-1, -1};
  }
};

TEST(SdlFingers, ATouchAtAControlsDrawnCentreHitsItOnEveryScreenShape) {
  const Screen screens[] = {{"4:3", 1024, 768},        {"16:9", 1280, 720},     {"19.5:9", 2340, 1080},
                            {"20:9", 2400, 1080},      {"21:9", 2520, 1080},    {"past 21:9", 3000, 1080},
                            {"past 4:3", 1000, 1000}};
  for (const Screen& s : screens) {
    OffscreenWindow out(s);
    ASSERT_NE(out.sdl, nullptr) << SDL_GetError();
    testsupport::TestWorld w;
    host::sdl::Renderer renderer(out.sdl, std::string(LLAVERO_TEST_DATA) + "/sdl", w.host.log());
    renderer.syncCanvas();
    const host::Canvas& canvas = renderer.canvas();
    struct Control {
      const char* id;
      host::UiRect rect;
    } controls[] = {{"left", {36, 566, 128, 128}}, {"jump", {1108, 548, 144, 144}},
                    {"pause", {1164, 20, 96, 96}}, {"play", {490, 300, 300, 120}}};
    for (const Control& c : controls) {
      auto& ui = w.object(c.id).addUi();
      ui.rect = c.rect;
      ui.hasButton = ui.hasImage = true;
    }
    w.enter();
    auto shown = host::shownObjects(w.host);
    for (const Control& c : controls) {
      host::SceneObject* control = w.host.find(c.id);
      Rect seen = host::toOutput(host::canvasRect(*control, canvas), canvas, static_cast<float>(s.w),
                                      static_cast<float>(s.h));
      host::Point p = out.touch(seen.x + seen.w / 2, seen.y + seen.h / 2, canvas, s.w, s.h);
      EXPECT_EQ(host::hitTest(shown, p, canvas), control) << c.id << " on " << s.shape << " at " << p.x << "," << p.y;
    }
  }
}

}  // namespace
