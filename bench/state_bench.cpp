// The save: the game thread's cost of a Guardar (handed to the writer thread, unchanged, or written in
// the caller), and the encoding alone (goal: under 1 us).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "host/files/file_writer.h"
#include "host/host.h"
#include "state/heredable.h"
#include "state/nrbf.h"
#include "state/register.h"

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
  explicit Game(host::WriterPolicy policy = host::WriterPolicy::Inline) {
    registerStateClasses(registry);
    host = std::make_unique<host::Host>(registry);
    host->storage().setDataDirectory(dir.path);
    host->storage().useWriter(std::make_unique<host::FileWriter>(policy));
    auto scene = host->newScene("RLogonim1");
    state = &scene->create("estado").add<Heredable>();
    host->enter(std::move(scene));
    state->Gnivel = "WN1";
  }
};

/// Game-thread cost of a Guardar that changes the bytes (goal: under 2 us): encode and hand over; the
/// writer thread does the synced replace meanwhile, and newer bytes overtake older ones.
void BM_GuardarHandOver(benchmark::State& s) {
  Game g(host::WriterPolicy::Thread);
  for (auto _ : s) {
    ++g.state->fuerza;
    g.state->Guardar();
  }
  g.host->storage().flush();
  s.counters["disk_writes"] = static_cast<double>(g.host->storage().writes());
}
BENCHMARK(BM_GuardarHandOver)->Unit(benchmark::kMicrosecond);

/// The same bytes saved again: encode, compare, one stat.
void BM_GuardarUnchanged(benchmark::State& s) {
  Game g(host::WriterPolicy::Thread);
  g.state->Guardar();
  g.host->storage().flush();
  for (auto _ : s) g.state->Guardar();
  s.counters["disk_writes"] = static_cast<double>(g.host->storage().writes());
}
BENCHMARK(BM_GuardarUnchanged)->Unit(benchmark::kMicrosecond);

/// What a synced replace costs where it is done in the caller (a backend without threads).
void BM_GuardarInline(benchmark::State& s) {
  Game g(host::WriterPolicy::Inline);
  for (auto _ : s) {
    ++g.state->fuerza;
    g.state->Guardar();
  }
}
BENCHMARK(BM_GuardarInline)->Unit(benchmark::kMicrosecond);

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
