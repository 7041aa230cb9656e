// Cost of the hook loop and of loading a scene file.
#include <benchmark/benchmark.h>

#include <string>

#include "host/host.h"
#include "host/loader/scene_file.h"

namespace {

// Times two host paths with one trivial behaviour: running frame hooks over a built scene, and
// turning JSON text into a scene that is entered. HookLoop creates its objects in code and times
// frames alone; LoadScene generates its text once, then parses and enters it in each iteration.
// The JSON names the class and its field as strings, so they must match what LoadScene registers.
struct Ticker : host::Behaviour {
  float t = 0;
  void onFrame() override { t += frameTime(); }
};

void HookLoop(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  host::Registry registry;
  registry.add<Ticker>("Ticker");
  host::Host host(registry);
  auto scene = host.newScene("bench");
  for (int i = 0; i < n; ++i) scene->create("o" + std::to_string(i)).add<Ticker>();
  host.enter(std::move(scene));
  host.time().setTimeScale(0);  // frame hooks only: no physics step is due
  host.frame(0.016f);
  for (auto _ : state) host.frame(0.016f);
  // Hook calls over measured time, inverted to seconds per call: 10000 objects for 100 iterations
  // in 0.5 s give 500 ns.
  state.counters["per_behaviour"] =
      benchmark::Counter(static_cast<double>(n) * state.iterations(), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(HookLoop)->Arg(10000);

std::string generatedScene(int n) {
  std::string s = R"({"scene": "generated", "gravity": [0, -300], "objects": [)";
  for (int i = 0; i < n; ++i) {
    // The comma precedes every object but the first, as JSON allows no trailing one.
    if (i) s += ",";
    s += R"({"id": "o)" + std::to_string(i) + R"(", "tag": "piso", "position": [)" + std::to_string(i * 8) +
         R"(, 0], "sprite": {"size": [8, 8]}, "colliders": [{"box": [8, 4]}], "behaviours": [{"class": "Ticker", "fields": {"t": 1.5}}]})";
  }
  return s + "]}";
}

void LoadScene(benchmark::State& state) {
  host::Registry registry;
  registry.add<Ticker>("Ticker").field("t", &Ticker::t);
  host::Assets assets;
  const std::string text = generatedScene(static_cast<int>(state.range(0)));
  host::Host host(registry);
  for (auto _ : state) {
    std::vector<std::string> errors;
    auto scene = host::parseScene(host, assets, text, "generated.json", errors);
    host.enter(std::move(scene));
    benchmark::DoNotOptimize(host.scene());
  }
}
BENCHMARK(LoadScene)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
