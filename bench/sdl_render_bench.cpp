// Frame time of the sample scene with 2,000 extra sprites in the real renderer, software driver,
// 1280x720 output (goal: 99th percentile under 8 ms), and its drawing beside the floor of that
// driver: a plain loop of SDL_RenderCopy over the same textures at the same places (goal: within
// 1.2 times). Medians, 99th percentiles and the ratio are counters.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "app/game_classes.h"
#include "host/loader/scene_file.h"
#include "host/sdl/offscreen.h"
#include "host/sdl/raster_plan.h"

namespace {

/// The sample scene with `n` extra sprites scattered over the camera's view (x -53..53, y -20..40)
/// in a few sorting orders and two sizes, a fifth of them mirrored, over a backdrop wider and taller
/// than the view (1440x840 pixels: two raster bands).
struct SampleWorld {
  host::Registry registry;
  std::vector<std::string> errors;
  host::Assets assets;
  std::unique_ptr<host::Host> host;

  explicit SampleWorld(int n) {
    registerGameClasses(registry);
    assets = host::Assets::open(LLAVERO_SOURCE_ASSETS, errors);
    host = std::make_unique<host::Host>(registry);
    host->storage().setDataDirectory(std::filesystem::temp_directory_path().string());
    auto scene = host::loadSceneFile(*host, assets, assets.scenes.at("sample"), errors);
    if (!scene) return;
    auto& backdrop = scene->create("backdrop");
    backdrop.setLocalPosition({0, 10, 0});
    auto& b = backdrop.addSprite();
    b.sprite.name = "world/bg_hills";
    b.width = 120;
    b.height = 70;
    b.sortingOrder = -1;
    for (int i = 0; i < n; ++i) {
      auto& o = scene->create("extra" + std::to_string(i));
      o.setLocalPosition({static_cast<float>((i * 37) % 106 - 53), static_cast<float>((i * 53) % 60 - 20), 0});
      auto& s = o.addSprite();
      s.sprite.name = i % 2 ? "test/bloque" : "test/efecto";
      s.width = s.height = i % 3 ? 2.0f : 3.0f;
      s.sortingOrder = i % 4;
      s.flipX = i % 5 == 0;
    }
    host->enter(std::move(scene));
  }
};

using Clock = std::chrono::steady_clock;

double millis(Clock::time_point since) {
  return std::chrono::duration<double, std::milli>(Clock::now() - since).count();
}

double percentile(std::vector<double> ms, size_t percent) {
  std::sort(ms.begin(), ms.end());
  return ms[std::min(ms.size() - 1, ms.size() * percent / 100)];
}

/// The game's frame: the host's frame, then the renderer draws it.
void SampleSceneFrame(benchmark::State& state) {
  SampleWorld w(static_cast<int>(state.range(0)));
  if (!w.host->scene()) return state.SkipWithError("the sample scene does not load");
  host::sdl::OffscreenRenderer out(w.assets.root, w.host->log(), 1280, 720);
  auto frame = [&] {
    w.host->frame(1.0f / 60);
    out.draw(*w.host);
  };
  for (int i = 0; i < 10; ++i) frame();  // as a running game has been
  std::vector<double> ms;
  for (auto _ : state) {
    auto start = Clock::now();
    frame();
    ms.push_back(millis(start));
  }
  state.counters["median_ms"] = percentile(ms, 50);
  state.counters["p99_ms"] = percentile(ms, 99);
  if (out.rasterMisses() != 0) state.SkipWithError("a raster was made during a frame");
}
BENCHMARK(SampleSceneFrame)->Arg(2000)->Iterations(600)->Unit(benchmark::kMillisecond);

/// The floor: the same sprites as ready textures in the same order, one plain copy of each raster
/// band, no tint, culling or per-frame sort, into a software renderer of its own.
class PlainCopies {
 public:
  explicit PlainCopies(SampleWorld& w)
      : target_(SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888)),
        sdl_(SDL_CreateSoftwareRenderer(target_)),
        textures_(std::make_unique<host::sdl::TextureCache>(sdl_, w.assets.root + "/sprites", w.host->log())) {
    auto shown = host::shownObjects(*w.host);
    host::SceneObject* camera = host::worldCamera(shown);
    host::WorldView view{camera->position(), camera->camera()->size, {}};
    std::vector<std::pair<host::sdl::RasterKey, SDL_Point>> draws;
    std::vector<host::SceneObject*> sprites;
    for (host::SceneObject* o : shown)
      if (o->sprite() && !o->ui() && !o->sprite()->sprite.empty()) sprites.push_back(o);
    // In the order the picture needs: on this scene the order alone moves the loop's time by a sixth.
    std::stable_sort(sprites.begin(), sprites.end(), [](host::SceneObject* a, host::SceneObject* b) {
      return a->sprite()->sortingOrder < b->sprite()->sortingOrder;
    });
    for (host::SceneObject* o : sprites) {
      auto key = host::sdl::worldRaster(*o, *o->sprite(), o->sprite()->sprite.name, view.pixelsPerUnit(), 1);
      host::Point c = view.toCanvas(o->position());
      draws.push_back({key, {static_cast<int>(c.x) - key.width / 2, static_cast<int>(c.y) - key.height / 2}});
      textures_->prepare(key);
    }
    textures_->collect(true);
    for (auto& [key, at] : draws)
      for (const host::sdl::RasterBand& b : *textures_->get(key).bands)
        copies_.push_back({b.texture, {at.x, at.y + b.y, key.width, b.height}});
  }
  ~PlainCopies() {
    textures_.reset();
    SDL_DestroyRenderer(sdl_);
    SDL_FreeSurface(target_);
  }
  void draw() {
    SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 255);
    SDL_RenderClear(sdl_);
    for (auto& [t, r] : copies_) SDL_RenderCopy(sdl_, t, nullptr, &r);
    SDL_RenderPresent(sdl_);
  }

 private:
  SDL_Surface* target_;
  SDL_Renderer* sdl_;
  std::unique_ptr<host::sdl::TextureCache> textures_;
  std::vector<std::pair<SDL_Texture*, SDL_Rect>> copies_;
};

/// The renderer alone on one frame of the scene, beside the floor: the two take turns frame by
/// frame, so whatever else the machine does falls on both alike. `ratio` is median over median.
void DrawBesideTheFloor(benchmark::State& state) {
  SampleWorld w(static_cast<int>(state.range(0)));
  if (!w.host->scene()) return state.SkipWithError("the sample scene does not load");
  host::sdl::OffscreenRenderer out(w.assets.root, w.host->log(), 1280, 720);
  w.host->frame(1.0f / 60);
  PlainCopies floor(w);
  for (int i = 0; i < 10; ++i) {
    out.draw(*w.host);
    floor.draw();
  }
  std::vector<double> ours, plain;
  for (auto _ : state) {
    auto start = Clock::now();
    out.draw(*w.host);
    ours.push_back(millis(start));
    start = Clock::now();
    floor.draw();
    plain.push_back(millis(start));
  }
  state.counters["median_ms"] = percentile(ours, 50);
  state.counters["p99_ms"] = percentile(ours, 99);
  state.counters["floor_median_ms"] = percentile(plain, 50);
  state.counters["floor_p99_ms"] = percentile(plain, 99);
  state.counters["ratio"] = percentile(ours, 50) / percentile(plain, 50);
}
BENCHMARK(DrawBesideTheFloor)->Arg(2000)->Iterations(600)->Unit(benchmark::kMillisecond);

}  // namespace
