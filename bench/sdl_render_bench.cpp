// Frame time of the sample scene with 2,000 extra sprites in the real renderer, software driver,
// 1280x720 output (goal: 99th percentile under 8 ms). Median and p99 are reported as counters.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "app/game_classes.h"
#include "host/scene_file.h"
#include "host/sdl/offscreen.h"

namespace {

void SampleSceneFrame(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  host::Registry registry;
  registerGameClasses(registry);
  std::vector<std::string> errors;
  host::Assets assets = host::Assets::open(LLAVERO_SOURCE_ASSETS, errors);
  host::Host host(registry);
  host.storage().setDataDirectory(std::filesystem::temp_directory_path().string());
  auto scene = host::loadSceneFile(host, assets, assets.scenes.at("sample"), errors);
  if (!scene) {
    state.SkipWithError("the sample scene does not load");
    return;
  }
  // Scattered over the camera's view (x -53..53, y -20..40) in a few sorting orders and two sizes.
  for (int i = 0; i < n; ++i) {
    auto& o = scene->create("extra" + std::to_string(i));
    o.setLocalPosition({static_cast<float>((i * 37) % 106 - 53), static_cast<float>((i * 53) % 60 - 20), 0});
    auto& s = o.addSprite();
    s.sprite.name = i % 2 ? "test/bloque" : "test/efecto";
    s.width = s.height = i % 3 ? 2.0f : 3.0f;
    s.sortingOrder = i % 4;
    s.flipX = i % 5 == 0;
  }
  host.enter(std::move(scene));
  host::sdl::OffscreenRenderer out(assets.root, host.log(), 1280, 720);
  for (int i = 0; i < 10; ++i) {  // rasterise the art once, as a running game has
    host.frame(1.0f / 60);
    out.draw(host);
  }
  std::vector<double> ms;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    host.frame(1.0f / 60);
    out.draw(host);
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  std::sort(ms.begin(), ms.end());
  state.counters["median_ms"] = ms[ms.size() / 2];
  state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
}
BENCHMARK(SampleSceneFrame)->Arg(2000)->Iterations(600)->Unit(benchmark::kMillisecond);

}  // namespace
