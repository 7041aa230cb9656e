// The save file: Guardar with the atomic replace against a plain in-place rewrite of
// the same bytes (goal: ratio under 1.5), and the encoding alone (goal: under 1 us).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "host/host.h"
#include "state/heredable.h"
#include "state/nrbf.h"
#include "state/register.h"
#include "state/save_file.h"

namespace {

struct BenchDir {
  std::string path;
  BenchDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "llavero-bench-XXXXXX").string();
    if (mkdtemp(pattern.data())) path = pattern;
  }
  ~BenchDir() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

/// A running host with the live game state, saving into a private directory.
struct Game {
  BenchDir dir;
  host::Registry registry;
  std::unique_ptr<host::Host> host;
  Heredable* state = nullptr;
  Game() {
    registerStateClasses(registry);
    host = std::make_unique<host::Host>(registry);
    host->storage().setDataDirectory(dir.path);
    auto scene = host->newScene("RLogonim1");
    state = &scene->create("estado").add<Heredable>();
    host->enter(std::move(scene));
    state->Gnivel = "WN1";
  }
};

void BM_GuardarAtomicReplace(benchmark::State& s) {
  Game g;
  for (auto _ : s) {
    ++g.state->fuerza;
    g.state->Guardar();
  }
  s.SetLabel("Heredable::Guardar: temporary file + rename");
}
BENCHMARK(BM_GuardarAtomicReplace)->Unit(benchmark::kMicrosecond);

void BM_GuardarInPlace(benchmark::State& s) {
  Game g;
  std::string bytes, error;
  for (auto _ : s) {
    ++g.state->fuerza;
    state::encode(g.state->toRecord(), bytes);
    if (!state::writeSaveFileInPlace(g.state->rutaArchivo, bytes, error)) s.SkipWithError(error.c_str());
  }
  s.SetLabel("baseline: a truncate and rewrite of the same bytes");
}
BENCHMARK(BM_GuardarInPlace)->Unit(benchmark::kMicrosecond);

/// Both writes alternating in one loop, so the disk's background work falls on both alike; reports the
/// mean time of each and their ratio (goal: under 1.5).
void BM_GuardarRatio(benchmark::State& s) {
  Game g;
  BenchDir other;
  const std::string baseline = other.path + "/datos.dat";
  std::string bytes, error;
  double atomicUs = 0, inPlaceUs = 0;
  using Clock = std::chrono::steady_clock;
  for (auto _ : s) {
    ++g.state->fuerza;
    auto t0 = Clock::now();
    g.state->Guardar();
    auto t1 = Clock::now();
    state::encode(g.state->toRecord(), bytes);
    if (!state::writeSaveFileInPlace(baseline, bytes, error)) s.SkipWithError(error.c_str());
    auto t2 = Clock::now();
    atomicUs += std::chrono::duration<double, std::micro>(t1 - t0).count();
    inPlaceUs += std::chrono::duration<double, std::micro>(t2 - t1).count();
  }
  const double n = static_cast<double>(s.iterations());
  s.counters["atomic_us"] = atomicUs / n;
  s.counters["in_place_us"] = inPlaceUs / n;
  s.counters["ratio"] = inPlaceUs > 0 ? atomicUs / inPlaceUs : 0;
}
BENCHMARK(BM_GuardarRatio)->Unit(benchmark::kMicrosecond);

void BM_Encode(benchmark::State& s) {
  DatosAGuardar d;
  d.Gnivel = "camino4";
  std::string out;
  for (auto _ : s) {
    ++d.fuerza;
    state::encode(d, out);
    benchmark::DoNotOptimize(out.data());
  }
  s.SetBytesProcessed(static_cast<int64_t>(s.iterations() * out.size()));
}
BENCHMARK(BM_Encode);

void BM_EncodeFromHeredable(benchmark::State& s) {
  Game g;
  std::string out;
  for (auto _ : s) {
    ++g.state->fuerza;
    state::encode(g.state->toRecord(), out);
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_EncodeFromHeredable);

void BM_Decode(benchmark::State& s) {
  const std::string bytes = state::encode(DatosAGuardar{});
  for (auto _ : s) {
    DatosAGuardar d;
    benchmark::DoNotOptimize(state::decode(bytes, d));
  }
}
BENCHMARK(BM_Decode);

}  // namespace
