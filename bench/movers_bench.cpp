// Cost of the enemies' two-point movers: a scene of patrolling movers, one frame at a time.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "app/game_classes.h"
#include "host/host.h"
#include "host/loader/scene_file.h"

namespace {

/// `n` movers, a third each of mountros, placa and M_movimiento, each with its own marker.
std::string moversScene(int n) {
  // Picked by i % 3, so 1000 movers make 334 mountros, 333 placa and 333 M_movimiento.
  const char* classes[] = {"mountros", "placa", "M_movimiento"};
  std::string s = R"({"scene": "movers", "objects": [)";
  for (int i = 0; i < n; ++i) {
    const std::string id = "m" + std::to_string(i), cls = classes[i % 3];
    // References are "#" plus an id: m4 gets itself as ct and m4b, its marker at x 5 on the same
    // y, as TB.
    std::string fields = R"("ct": "#)" + id + R"(", "TB": "#)" + id + R"(b", "speed": 3, "t": 0.25)";
    if (cls == "mountros") fields += R"(, "mounstro": "#)" + id + "\"";
    if (cls == "M_movimiento")
      for (const char* f : {"rueda1", "rueda2", "rue1", "rue2", "R1", "R2"}) fields += std::string(", \"") + f + R"(": "#)" + id + "b\"";
    if (i) s += ",";
    s += R"({"id": ")" + id + R"(", "position": [0, )" + std::to_string(i) + R"(], "sprite": {}, "behaviours": [{"class": ")" +
         cls + R"(", "fields": {)" + fields + R"(}}]}, {"id": ")" + id + R"(b", "position": [5, )" + std::to_string(i) + "]}";
  }
  return s + "]}";
}

void Movers(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  host::Registry registry;
  registerGameClasses(registry);
  host::Host host(registry);
  host::Assets assets;
  std::vector<std::string> errors;
  host.enter(host::parseScene(host, assets, moversScene(n), "movers.json", errors));
  // Stops before timing, so no figure comes from a scene that loaded with errors.
  if (!errors.empty()) {
    state.SkipWithError(errors.front().c_str());
    return;
  }
  // Whatever only the first frame does stays out of the timed loop.
  host.frame(1.0f / 60);
  for (auto _ : state) host.frame(1.0f / 60);
  // Divides by movers, not objects: the markers double the scene to 2n, but their cost is counted
  // in their mover's.
  state.counters["per_mover"] =
      benchmark::Counter(static_cast<double>(n) * state.iterations(), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(Movers)->Arg(1000);

}  // namespace
