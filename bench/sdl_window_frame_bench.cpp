// A steady frame of a shipped level as the window plays it (events, the host's frame, the screens'
// sync, drawing, presenting) on SDL's dummy video driver, whose window is drawn by the software
// renderer: its time and the heap allocations the game thread makes in it, which a steady frame
// should not (goal: none). `allocs` counts the C++ heap (operator new, replaced in this program
// alone), `sdl_allocs` what SDL itself takes from its allocator (in a level, all of it while this
// driver presents the frame); both are per frame, with the largest of any one frame beside them.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/game_classes.h"
#include "host/loader/scene_file.h"
#include "host/screen/ui_layout.h"
#include "host/sdl/game_run.h"
#include "host/sdl/shell.h"

namespace {

// Per thread: the workers (rasters, texts, sounds, saves) allocate as they please.
thread_local long tNews = 0;
thread_local long tSdlAllocs = 0;

}  // namespace

[[gnu::noinline]] void* operator new(std::size_t size) {
  ++tNews;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}

[[gnu::noinline]] void* operator new(std::size_t size, std::align_val_t align) {
  ++tNews;
  auto a = static_cast<std::size_t>(align);
  if (void* p = std::aligned_alloc(a, (std::max<std::size_t>(size, 1) + a - 1) / a * a)) return p;
  throw std::bad_alloc();
}

// The standard operator delete frees with std::free, as these two allocate with malloc and aligned_alloc.

namespace {

SDL_malloc_func sdlMalloc;
SDL_calloc_func sdlCalloc;
SDL_realloc_func sdlRealloc;
SDL_free_func sdlFree;

/// SDL's allocator, counted: its own allocations go through the same functions as before.
void countSdlAllocations() {
  if (sdlMalloc) return;
  SDL_GetMemoryFunctions(&sdlMalloc, &sdlCalloc, &sdlRealloc, &sdlFree);
  SDL_SetMemoryFunctions(
      [](size_t n) {
        ++tSdlAllocs;
        return sdlMalloc(n);
      },
      [](size_t n, size_t size) {
        ++tSdlAllocs;
        return sdlCalloc(n, size);
      },
      [](void* p, size_t n) {
        ++tSdlAllocs;
        return sdlRealloc(p, n);
      },
      [](void* p) { sdlFree(p); });
}

using Clock = std::chrono::steady_clock;

template <class T>
T percentile(std::vector<T> values, size_t percent) {
  std::sort(values.begin(), values.end());
  return values[std::min(values.size() - 1, values.size() * percent / 100)];
}

double mean(const std::vector<long>& values) {
  double sum = 0;
  for (long v : values) sum += static_cast<double>(v);
  return values.empty() ? 0 : sum / static_cast<double>(values.size());
}

/// The window's shell with the benchmark's loop: the frames a run has played before it is timed,
/// then one timed frame per iteration.
class MeasuredFrames : public host::sdl::Shell {
 public:
  MeasuredFrames(host::Host& host, benchmark::State& state, int warmFrames, bool pause)
      : host_(host), state_(state), warmFrames_(warmFrames), pause_(pause) {}
  VideoTextures startVideo(host::Host&, SDL_Renderer*, const std::string&, host::Log&) override { return {}; }
  bool pacedFrames() const override { return true; }  // never sleeps to the display
  host::WriterPolicy writerPolicy() const override { return host::WriterPolicy::Inline; }

  std::optional<host::ExitCode> loop(Frame frame) override {
    for (int i = 0; i < warmFrames_; ++i) {
      if (pause_ && i == warmFrames_ / 2) pressPause();
      if (std::optional<host::ExitCode> code = frame()) return code;
    }
    if (pause_ && host_.time().timeScale() != 0) state_.SkipWithError("the level did not pause");
    // Room for every frame's figures first, so that keeping them allocates nothing in a frame.
    const auto frames = static_cast<size_t>(state_.max_iterations);
    std::vector<double> ms(frames);
    std::vector<long> news(frames), sdlAllocs(frames);
    size_t i = 0;
    for (auto _ : state_) {
      const long n = tNews, s = tSdlAllocs;
      const Clock::time_point start = Clock::now();
      std::optional<host::ExitCode> code = frame();
      ms[i] = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
      news[i] = tNews - n;
      sdlAllocs[i++] = tSdlAllocs - s;
      if (code) return code;
    }
    state_.counters["median_ms"] = percentile(ms, 50);
    state_.counters["p99_ms"] = percentile(ms, 99);
    state_.counters["allocs"] = mean(news);
    state_.counters["allocs_max"] = static_cast<double>(percentile(news, 100));
    state_.counters["sdl_allocs"] = mean(sdlAllocs);
    state_.counters["sdl_allocs_max"] = static_cast<double>(percentile(sdlAllocs, 100));
    return host::ExitCode::ok;
  }

 private:
  /// As the player taps the level's pause button: its panel shows.
  void pressPause() {
    host::SceneObject* button = host::pauseButton(host::shownObjects(host_));
    if (!button) return state_.SkipWithError("no pause button");
    for (auto kind : {host::UiEvent::Kind::Press, host::UiEvent::Kind::Release, host::UiEvent::Kind::Click})
      host_.queueUi({kind, host::ObjectRef(*button)});
  }

  host::Host& host_;
  benchmark::State& state_;
  int warmFrames_;
  bool pause_;
};

/// Fifty seconds of fixed frames: by then the level's later rasters (a chapter-two level plans
/// 40-100 MB of them, made behind its first frames) are in, and its frames are steady.
constexpr int kWarmFrames = 3000;

/// Plays `scene` in the window for kWarmFrames, then times its frames. Chapter two's N2.1 by then
/// shows its steering buttons and their hint (no tilt has come) over the HUD and the touch
/// controls; WN1, paused halfway, shows the pause panel's texts and buttons; the "controles" screen
/// labels its bindings every frame.
void WindowFrame(benchmark::State& state, const char* scene, bool pause) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  countSdlAllocations();
  host::Registry registry;
  registerGameClasses(registry);
  std::vector<std::string> errors;
  host::Assets assets = host::Assets::open(LLAVERO_SOURCE_ASSETS, errors);
  if (!errors.empty()) return state.SkipWithError(errors.front().c_str());
  const std::filesystem::path data = std::filesystem::temp_directory_path() / ("llavero_bench_" + std::to_string(getpid()));
  std::filesystem::remove_all(data);
  std::filesystem::create_directories(data);
  host::Host host(registry);
  host::useAssets(host, assets);
  host.storage().setDataDirectory(data.string());  // as the command line's --data-dir does
  host::RunOptions options;
  options.startScene = scene;
  options.dataDir = data.string();
  options.fixedFrames = true;
  MeasuredFrames shell(host, state, kWarmFrames, pause);
  host::ExitCode code = host::sdl::runGame(host, assets, options, shell);
  std::filesystem::remove_all(data);
  if (code != host::ExitCode::ok) state.SkipWithError("the window run failed");
}
BENCHMARK_CAPTURE(WindowFrame, N2_1_playing, "N2.1", false)->Iterations(600)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WindowFrame, WN1_paused, "WN1", true)->Iterations(600)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WindowFrame, controles, "controles", false)->Iterations(600)->Unit(benchmark::kMillisecond);

}  // namespace
