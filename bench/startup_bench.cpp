// The work of a headless start on the shipped content, piece by piece: registering the game's
// classes, indexing the content folder, and building a level with the game state on a fresh host.
// (A start in a new process also pays for its fresh memory; `perf stat` on the program shows that.)
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "app/game_classes.h"
#include "host/headless/headless_services.h"
#include "host/host.h"
#include "host/loader/content_files.h"
#include "host/loader/json_value.h"
#include "host/loader/scene_file.h"

namespace {

void RegisterGameClasses(benchmark::State& state) {
  for (auto _ : state) {
    host::Registry registry;
    registerGameClasses(registry);
    benchmark::DoNotOptimize(registry);
  }
}
BENCHMARK(RegisterGameClasses)->Unit(benchmark::kMicrosecond);

void IndexContent(benchmark::State& state) {
  for (auto _ : state) {
    std::vector<std::string> problems;
    host::Assets assets = host::Assets::open(LLAVERO_SOURCE_ASSETS, problems);
    benchmark::DoNotOptimize(assets);
  }
}
BENCHMARK(IndexContent)->Unit(benchmark::kMicrosecond);

// The largest shipped scene's text read as the loader reads it.
void ReadSceneText(benchmark::State& state) {
  bool ok = false;
  const std::string text = host::readFile(std::string(LLAVERO_SOURCE_ASSETS) + "/scenes/WN1.json", ok);
  for (auto _ : state) {
    host::JsonStore store;
    host::JsonValue doc;
    size_t errorByte = 0;
    if (host::readContentJson(text, store, doc, errorByte) != host::JsonRead::Ok) state.SkipWithError("WN1 unread");
    benchmark::DoNotOptimize(doc);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(ReadSceneText)->Unit(benchmark::kMicrosecond);

void StartInWN1(benchmark::State& state) {
  host::Registry registry;
  registerGameClasses(registry);
  std::vector<std::string> problems;
  host::Assets assets = host::Assets::open(LLAVERO_SOURCE_ASSETS, problems);
  for (auto _ : state) {
    host::Host host(registry);
    host::useAssets(host, assets);
    host::headless::installServices(host);
    if (!host.loadNow("WN1")) state.SkipWithError("WN1 did not load");
    host.frame(1.0f / 60);
  }
}
BENCHMARK(StartInWN1)->Unit(benchmark::kMicrosecond);

}  // namespace
