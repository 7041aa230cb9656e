#include "host/web/browser.h"

#include <SDL.h>
#include <emscripten.h>

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

#include "host/input/menu_focus.h"
#include "host/input/touch_layout.h"
#include "host/loader/scene_inspect.h"
#include "host/screen/ui_layout.h"
#include "host/sdl/device_tilt.h"
#include "host/sdl/game_run.h"
#include "host/sdl/shell.h"
#include "host/web/page_layout.h"
#include "host/web/page_video.h"
#include "host/web/save_sync.h"

// page/pre.js keeps the latest orientation or motion reading (kind 0: none yet).
EM_JS(int, llavero_tilt, (float* values), {
  var t = Module.llaveroTilt;
  if (!t || !t.kind) return 0;
  HEAPF32[(values >> 2) + 0] = t.a;
  HEAPF32[(values >> 2) + 1] = t.b;
  HEAPF32[(values >> 2) + 2] = t.c;
  HEAPF32[(values >> 2) + 3] = t.angle;
  return t.kind;
});
EM_JS(void, llavero_vibrate, (int pulses), { Module.llaveroVibrate(pulses); });
// The browser's languages, best first, one a line.
EM_JS(char*, llavero_browser_languages, (), {
  var list = navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language || ""];
  return stringToNewUTF8(Array.prototype.join.call(list, "\n"));
});
EM_JS(void, llavero_first_frame, (), {
  performance.mark("llavero-first-frame");
  if (Module.onFirstFrame) Module.onFirstFrame();
});
// page/page.js makes the sound's context at the player's first touch or key, where the browser lets it run.
EM_JS(int, llavero_sound_allowed, (), { return Module.SDL2 && Module.SDL2.audioContext ? 1 : 0; });
// page/page.js fetches the music after the first frame; until then each clip is a name only.
EM_JS(int, llavero_arriving, (const char* clip), {
  var later = Module.llaveroLater;
  return later && later.pending[UTF8ToString(clip)] ? 1 : 0;
});

// The page's "⋮" at a spot the game keeps clear (CSS pixels from the page's top left).
EM_JS(void, llavero_place_more, (float x, float y, float side), {
  if (Module.llaveroPlaceMore) Module.llaveroPlaceMore(x, y, side);
});

namespace host::web {

namespace {

constexpr int kOrientation = 1, kMotion = 2;

/// Milliseconds the game spends in its frames (events, game, drawing), to compare with the desktop.
struct FrameCost {
  double total = 0;
  long frames = 0;
  void add(double ms) {
    total += ms;
    ++frames;
  }
} busy;

class BrowserShell : public sdl::Shell {
 public:
  VideoTextures startVideo(Host& host, SDL_Renderer*, const std::string&, Log& log) override {
    auto video = std::make_unique<PageVideo>(log);
    video_ = video.get();
    host.setVideoService(std::move(video));
    return {};  // the element is drawn by the page, over the canvas
  }
  bool deviceTilt(Vec3& out) override {
    float v[4];
    int kind = llavero_tilt(v);
    if (kind == kOrientation) out = sdl::tiltFromOrientation(v[0], v[1], static_cast<int>(v[3]));
    if (kind == kMotion) out = sdl::tiltFromMotion({v[0], v[1], v[2]}, static_cast<int>(v[3]));
    return kind == kOrientation || kind == kMotion;
  }
  void vibrate(long pulses) override {
    if (pulses > 0) llavero_vibrate(static_cast<int>(pulses));
  }
  void drawn(Host& host, const std::vector<SceneObject*>& shown, const Canvas& canvas, const MenuFocus& menu) override {
    if (!drawnOnce_) llavero_first_frame();
    drawnOnce_ = true;
    canvas_ = canvas;
    menu_ = &menu;
    video_->place(shown, canvas);
    placeMore(host, canvas);
    saves_.check(host.storage());
  }
  void settingsWritten() override { saves_.persist(); }
  Insets safeArea() override { return pageSafeArea(); }
  bool windowIcon() const override { return false; }
  bool soundAllowed() const override { return llavero_sound_allowed() != 0; }
  bool arriving(const std::string& clip) const override { return llavero_arriving(clip.c_str()) != 0; }
  const Canvas& canvas() const { return canvas_; }
  const MenuFocus* menu() const { return menu_; }
  bool pacedFrames() const override { return true; }
  // No threads here; IndexedDB gets the folder after the frame that wrote it.
  WriterPolicy writerPolicy() const override { return WriterPolicy::Inline; }
  std::optional<ExitCode> loop(Frame frame) override {
    frame_ = std::move(frame);
    emscripten_set_main_loop_arg(&BrowserShell::tick, this, 0, 0);
    return std::nullopt;
  }

 private:
  static void tick(void* self) {
    auto* p = static_cast<BrowserShell*>(self);
    double begin = emscripten_get_now();
    if (p->frame_()) emscripten_cancel_main_loop();
    busy.add(emscripten_get_now() - begin);
  }

  /// The page's "⋮", a finger's size, clear of every control of the screen: found again when the
  /// screen, the canvas, the page's size or the touch layout change.
  void placeMore(Host& host, const Canvas& canvas) {
    constexpr float kFinger = 48;  // CSS pixels
    float perCanvasPixel = pageRect({0, 0, 100, 100}, canvas).w / 100;
    if (perCanvasPixel <= 0) return;
    TouchLayout touch = canvas.touch ? *canvas.touch : TouchLayout();
    if (moreFor_.scene == host.scenesEntered() && moreFor_.canvas == canvas && moreFor_.scale == perCanvasPixel &&
        moreFor_.touch == touch)
      return;
    moreFor_ = {host.scenesEntered(), canvas, perCanvasPixel, touch};
    Rect spot = pageRect(clearSpot(everyObject(host), canvas, kFinger / perCanvasPixel), canvas);
    llavero_place_more(spot.x, spot.y, spot.w);
  }

  struct MoreFor {
    long scene = -1;
    Canvas canvas;
    float scale = 0;
    TouchLayout touch;
  } moreFor_;
  SaveSync saves_;
  PageVideo* video_ = nullptr;
  bool drawnOnce_ = false;
  Canvas canvas_;
  const MenuFocus* menu_ = nullptr;
  Frame frame_;
};

Host* running = nullptr;
BrowserShell* shell = nullptr;
std::string inspected;

}  // namespace

// For the page's console and its tests: what the game shows, as `llavero --dump-state` and
// `--dump-objects` print it.
extern "C" EMSCRIPTEN_KEEPALIVE const char* llavero_scene() {
  return running ? running->scenes().current().c_str() : "";
}
extern "C" EMSCRIPTEN_KEEPALIVE const char* llavero_inspect(int objects) {
  inspected = !running ? "{}" : objects ? objectsJson(*running) : stateJson(*running);
  return inspected.c_str();
}
namespace {

/// A shown control's rectangle as the last frame laid it out, in canvas or page pixels.
const char* controlRect(const char* id, bool page) {
  SceneObject* o = running && shell ? running->find(id) : nullptr;
  if (!o || !o->ui() || !o->shownInHierarchy()) return "";
  Rect r = canvasRect(*o, shell->canvas());
  if (page) r = pageRect(r, shell->canvas());
  inspected = std::to_string(r.x) + " " + std::to_string(r.y) + " " + std::to_string(r.w) + " " + std::to_string(r.h);
  return inspected.c_str();
}

}  // namespace

/// "x y w h" of a shown control on the canvas, or "" when there is none by that id.
extern "C" EMSCRIPTEN_KEEPALIVE const char* llavero_control(const char* id) { return controlRect(id, false); }
/// The same in the page's CSS pixels: where a finger must go to touch it.
extern "C" EMSCRIPTEN_KEEPALIVE const char* llavero_control_css(const char* id) { return controlRect(id, true); }
/// The phone's back key, which the page takes from the browser's history: in the game it does what
/// Escape does (pause, or a screen's back button) and 1 is returned; on the main menu 0, and the page
/// lets the browser go back.
extern "C" EMSCRIPTEN_KEEPALIVE int llavero_back() {
  if (!running || running->scenes().current() == running->registry().mainMenu()) return 0;
  for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = SDLK_AC_BACK;
    e.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
    SDL_PushEvent(&e);
  }
  return 1;
}
/// Whether a Tab (a Shift+Tab when not `forward`) now leaves the game for the page's own buttons:
/// past the last (first) control of a menu, or where no menu takes keys (a level that plays).
extern "C" EMSCRIPTEN_KEEPALIVE int llavero_tab_leaves(int forward) {
  return !shell || !shell->menu() || shell->menu()->tabLeaves(forward != 0);
}
/// The page covered the game (the phone turned upright): a running level pauses, as when the app
/// goes to the background, and stays paused when the game shows again.
extern "C" EMSCRIPTEN_KEEPALIVE void llavero_covered() {
  SDL_Event e{};
  e.type = SDL_APP_WILLENTERBACKGROUND;
  SDL_PushEvent(&e);
}
/// The language the game shows ("es", "en", "pt-BR"), for the page's own texts.
extern "C" EMSCRIPTEN_KEEPALIVE const char* llavero_language() {
  return running ? running->texts().language().c_str() : "";
}
/// The mean time of a frame in milliseconds since the last call.
extern "C" EMSCRIPTEN_KEEPALIVE double llavero_frame_ms() {
  double mean = busy.frames ? busy.total / busy.frames : 0;
  busy = {};
  return mean;
}

/// How much of the heap the game has taken: the top of its allocations in bytes (the heap itself,
/// which only grows, is `wasmMemory.buffer.byteLength` in the page).
extern "C" EMSCRIPTEN_KEEPALIVE double llavero_heap_top() {
  return static_cast<double>(reinterpret_cast<uintptr_t>(sbrk(0)));
}

ExitCode runBrowser(Host& host, const Assets& assets, const std::string& startScene) {
  running = &host;
  host.storage().setDataDirectory(kSaveFolder);
  RunOptions options;
  options.startScene = startScene;
  options.dataDir = kSaveFolder;
  if (char* languages = llavero_browser_languages()) {
    std::istringstream lines(languages);
    for (std::string tag; std::getline(lines, tag);)
      if (!tag.empty()) options.systemLanguages.push_back(tag);
    free(languages);
  }
  // Kept for the life of the page: the frames go on after this call has handed them to the browser.
  static BrowserShell page;
  shell = &page;
  return sdl::runGame(host, assets, options, page);
}

}  // namespace host::web
