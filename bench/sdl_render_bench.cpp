// Frame time of the sample scene with 2,000 extra sprites in the real renderer, software driver,
// 1280x720 output (goal: 99th percentile under 8 ms), beside the floor of that driver: a plain loop
// of SDL_RenderCopy over the same textures at the same places. Median and p99 are counters.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/game_classes.h"
#include "host/scene_file.h"
#include "host/sdl/offscreen.h"
#include "host/sdl/raster_plan.h"

namespace {

/// The sample scene with `n` extra sprites scattered over the camera's view (x -53..53, y -20..40)
/// in a few sorting orders and two sizes, a fifth of them mirrored.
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

void report(benchmark::State& state, std::vector<double>& ms) {
  std::sort(ms.begin(), ms.end());
  state.counters["median_ms"] = ms[ms.size() / 2];
  state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
}

void timed(benchmark::State& state, const std::function<void()>& frame) {
  for (int i = 0; i < 10; ++i) frame();  // as a running game has been
  std::vector<double> ms;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    frame();
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  report(state, ms);
}

/// The game's frame: the host's frame, then the renderer draws it.
void SampleSceneFrame(benchmark::State& state) {
  SampleWorld w(static_cast<int>(state.range(0)));
  if (!w.host->scene()) return state.SkipWithError("the sample scene does not load");
  host::sdl::OffscreenRenderer out(w.assets.root, w.host->log(), 1280, 720);
  timed(state, [&] {
    w.host->frame(1.0f / 60);
    out.draw(*w.host);
  });
  if (out.rasterMisses() != 0) state.SkipWithError("a raster was made during a frame");
}
BENCHMARK(SampleSceneFrame)->Arg(2000)->Iterations(600)->Unit(benchmark::kMillisecond);

/// The renderer alone on the same frame, to set beside the floor below.
void SampleSceneDraw(benchmark::State& state) {
  SampleWorld w(static_cast<int>(state.range(0)));
  if (!w.host->scene()) return state.SkipWithError("the sample scene does not load");
  host::sdl::OffscreenRenderer out(w.assets.root, w.host->log(), 1280, 720);
  w.host->frame(1.0f / 60);
  timed(state, [&] { out.draw(*w.host); });
}
BENCHMARK(SampleSceneDraw)->Arg(2000)->Iterations(600)->Unit(benchmark::kMillisecond);

/// The floor: the same sprites as ready textures, one plain copy each, no tint, sort or culling.
void PlainRenderCopy(benchmark::State& state) {
  SampleWorld w(static_cast<int>(state.range(0)));
  if (!w.host->scene()) return state.SkipWithError("the sample scene does not load");
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(target);
  {
    host::sdl::TextureCache textures(sdl, w.assets.root + "/sprites", w.host->log());
    auto shown = host::sdl::shownObjects(*w.host);
    host::SceneObject* camera = host::sdl::worldCamera(shown);
    host::sdl::WorldView view{camera->position(), camera->camera()->size};
    std::vector<std::pair<host::sdl::RasterKey, SDL_Rect>> draws;
    for (host::SceneObject* o : shown) {
      if (!o->sprite() || o->ui() || o->sprite()->sprite.empty()) continue;
      auto key = host::sdl::worldRaster(*o, *o->sprite(), o->sprite()->sprite.name, view.pixelsPerUnit(), 1);
      host::sdl::Point c = view.toCanvas(o->position());
      draws.push_back({key, {static_cast<int>(c.x) - key.width / 2, static_cast<int>(c.y) - key.height / 2, key.width,
                             key.height}});
      textures.prepare(key);
    }
    textures.collect(true);
    std::vector<std::pair<SDL_Texture*, SDL_Rect>> copies;
    for (auto& [key, rect] : draws) copies.push_back({textures.get(key).bands->front().texture, rect});
    timed(state, [&] {
      SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
      SDL_RenderClear(sdl);
      for (auto& [t, r] : copies) SDL_RenderCopy(sdl, t, nullptr, &r);
      SDL_RenderPresent(sdl);
    });
  }
  SDL_DestroyRenderer(sdl);
  SDL_FreeSurface(target);
}
BENCHMARK(PlainRenderCopy)->Arg(2000)->Iterations(600)->Unit(benchmark::kMillisecond);

}  // namespace
