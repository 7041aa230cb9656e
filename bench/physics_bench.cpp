// Cost per item of the 3D contact report and of destroying bodies, across sizes: it should stay flat.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "host/host.h"

namespace {

/// `n` volumes along a path, each overlapping its neighbours as pickups and hazards do in a level.
void Report3D(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  host::Registry registry;
  host::Host host(registry);
  auto scene = host.newScene("bench");
  for (int i = 0; i < n; ++i) {
    auto& o = scene->create("v" + std::to_string(i));
    o.setLocalPosition({i * 1.5f, (i % 3) * 0.5f, 0});
    auto& c = o.addCollider3D();
    if (i % 2) c.shape = host::Collider3D::Shape::Box;
  }
  host.enter(std::move(scene));
  host.physics().step3D();
  for (auto _ : state) host.physics().step3D();
  state.counters["per_volume"] =
      benchmark::Counter(n, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(Report3D)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

/// `n` crates resting on one ground, a tenth of them destroyed in one frame.
void DestroyTenth(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  host::Registry registry;
  for (auto _ : state) {
    state.PauseTiming();
    auto host = std::make_unique<host::Host>(registry);
    auto scene = host->newScene("bench");
    auto& ground = scene->create("ground");
    host::Collider2D floor;
    floor.width = n * 2.0f + 2;
    ground.addCollider(floor);
    std::vector<host::SceneObject*> crates;
    for (int i = 0; i < n; ++i) {
      auto& o = scene->create("c" + std::to_string(i));
      o.setLocalPosition({i * 2.0f - n, 0.9f, 0});
      o.addBody(host::BodyType::Dynamic);
      host::Collider2D box;
      box.width = box.height = 1;
      o.addCollider(box);
      crates.push_back(&o);
    }
    host->enter(std::move(scene));
    for (int f = 0; f < 3; ++f) host->frame(0.02f);
    state.ResumeTiming();
    for (int i = 0; i < n; i += 10) host->scenes().destroy(*crates[i]);
    host->frame(0);  // no step: the destroys and the purge at the frame's end
    state.PauseTiming();
    host.reset();
    state.ResumeTiming();
  }
  state.counters["per_destroyed"] =
      benchmark::Counter(n / 10.0, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(DestroyTenth)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
