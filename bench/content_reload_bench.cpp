// What a saved edit costs a watched game, on the shipped content: the content check that decides
// whether the edit is taken, and building the running level again.
#include <benchmark/benchmark.h>

#include "app/game_classes.h"
#include "host/headless/headless_services.h"
#include "host/loader/content_check.h"
#include "host/loader/scene_file.h"

namespace {

struct Content {
  host::Registry registry;
  host::Assets assets;
  Content() {
    registerGameClasses(registry);
    std::vector<std::string> problems;
    assets = host::Assets::open(LLAVERO_SOURCE_ASSETS, problems);
  }
};

void CheckContent(benchmark::State& state) {
  Content c;
  for (auto _ : state) benchmark::DoNotOptimize(host::checkAll(c.registry, c.assets));
}
BENCHMARK(CheckContent)->Unit(benchmark::kMillisecond);

void RebuildLevel(benchmark::State& state) {
  Content c;
  host::Host host(c.registry);
  host::headless::installServices(host);
  host::useAssets(host, c.assets);
  host.loadNow("Bosque");
  for (auto _ : state) {
    std::vector<std::string> errors;
    auto scene = host::loadSceneFile(host, c.assets, c.assets.scenes.at("Bosque"), errors, true);
    host.enter(std::move(scene));
    host.runPendingStarts();
    benchmark::DoNotOptimize(host.scene());
  }
}
BENCHMARK(RebuildLevel)->Unit(benchmark::kMillisecond);

}  // namespace
