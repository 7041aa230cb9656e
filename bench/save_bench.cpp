// What saving costs a shipped level's frame, side by side with the same level with saving stubbed out
// (goal: ratio at most 1.2 and at most 50 us a frame), and a frame's p99 while every frame
// changes the save and each write takes an extra 50 ms (goal: at most twice the p99 without saving).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/game_classes.h"
#include "host/files/file_writer.h"
#include "host/host.h"
#include "host/loader/scene_file.h"
#include "state/heredable.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kDt = 1.0f / 60.0f;

const char* const kLevels[] = {"RLogonim1", "WN1", "Bosque", "Bolas1", "tuto2", "N2.1", "camino4", "camino3", "N2.5", "N2.6"};

bool slowDisk(const std::string& path, std::string_view bytes, host::FileStamp& stamp, std::string& error) {
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  return host::replaceFile(path, bytes, stamp, error);
}

enum class Saving {
  On,    ///< the desktop's writer thread on a real disk
  Slow,  ///< the same, each write 50 ms longer
  /// Saving stubbed out: the data directory holds a save that cannot be read, which the game leaves
  /// alone, so every Guardar still encodes but nothing reaches the storage service.
  Off,
};

/// A shipped level running headless with its own data directory and the desktop's writer thread.
struct Level {
  std::string dir;
  host::Registry registry;
  host::Assets assets;
  std::unique_ptr<host::Host> host;

  Level(const char* scene, Saving saving) {
    std::string pattern = (std::filesystem::temp_directory_path() / "llavero-bench-XXXXXX").string();
    if (mkdtemp(pattern.data())) dir = pattern;
    if (saving == Saving::Off) std::filesystem::create_directory(dir + "/datos.dat");
    registerGameClasses(registry);
    std::vector<std::string> errors;
    assets = host::Assets::open(LLAVERO_SOURCE_ASSETS, errors);
    host = std::make_unique<host::Host>(registry);
    host::useAssets(*host, assets);
    host->storage().setDataDirectory(dir);
    host->storage().useWriter(
        std::make_unique<host::FileWriter>(host::WriterPolicy::Thread, saving == Saving::Slow ? slowDisk : host::replaceFile));
    host->loadNow(scene);
    for (int i = 0; i < 30; ++i) host->frame(kDt);  // past the start hooks and the first saves
  }
  ~Level() {
    host.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  /// One frame; its game-thread time in microseconds.
  double frame() {
    auto t0 = Clock::now();
    host->frame(kDt);
    return std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
  }
};

double percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())))];
}

/// Frames of one level with saving on and with saving stubbed out, in alternating blocks (the game
/// state is one live instance per process, so two levels cannot run at once).
void BM_LevelFrameSavingOnAgainstStubbed(benchmark::State& s) {
  const char* scene = kLevels[s.range(0)];
  constexpr int kBlock = 500;
  double onUs = 0, offUs = 0;
  long frames = 0, writes = 0;
  for (auto _ : s) {
    {
      Level on(scene, Saving::On);
      const long before = on.host->storage().writes();
      for (int i = 0; i < kBlock; ++i) onUs += on.frame();
      on.host->storage().flush();
      writes += on.host->storage().writes() - before;
    }
    {
      Level off(scene, Saving::Off);
      for (int i = 0; i < kBlock; ++i) offUs += off.frame();
    }
    frames += kBlock;
  }
  const double n = static_cast<double>(frames);
  s.counters["on_us"] = onUs / n;
  s.counters["off_us"] = offUs / n;
  s.counters["ratio"] = offUs > 0 ? onUs / offUs : 0;
  s.counters["writes_per_frame"] = static_cast<double>(writes) / n;
  s.SetLabel(scene);
}
BENCHMARK(BM_LevelFrameSavingOnAgainstStubbed)->DenseRange(0, 9)->Iterations(6)->Unit(benchmark::kMillisecond);

/// WN1 with a changed save in every frame while each write sleeps 50 ms, then WN1 with saving stubbed
/// out; the p99 of each one's frame times.
void BM_FrameP99SlowStorage(benchmark::State& s) {
  std::vector<double> slowUs, quietUs;
  {
    Level slow("WN1", Saving::Slow);
    for (auto _ : s) {
      auto t0 = Clock::now();
      Heredable::heredable->nm += 1;
      Heredable::heredable->Guardar();
      slow.host->frame(kDt);
      slowUs.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
    }
    slow.host->storage().flush();
    s.counters["disk_writes"] = static_cast<double>(slow.host->storage().writes());
  }
  {
    Level quiet("WN1", Saving::Off);
    for (int64_t i = 0; i < s.iterations(); ++i) quietUs.push_back(quiet.frame());
  }
  const double slow99 = percentile(slowUs, 0.99), quiet99 = percentile(quietUs, 0.99);
  s.counters["p99_slow_us"] = slow99;
  s.counters["p99_quiet_us"] = quiet99;
  s.counters["ratio"] = quiet99 > 0 ? slow99 / quiet99 : 0;
}
BENCHMARK(BM_FrameP99SlowStorage)->Iterations(3000)->Unit(benchmark::kMicrosecond);

}  // namespace
