// The work of a headless start on the shipped content, piece by piece: registering the game's
// classes, indexing the content folder, and building a level with the game state on a fresh host.
// Then the whole of it: the program started for one headless frame of WN1 against the same program
// started for `--version`, which loads the same libraries and does nothing.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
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
  std::string text, error;
  if (!host::readContentFile(std::string(LLAVERO_SOURCE_ASSETS) + "/scenes/WN1.json", host::ContentKind::Scene, text, error))
    state.SkipWithError(error.c_str());
  for (auto _ : state) {
    host::JsonStore store;
    host::JsonValue doc;
    host::JsonError error;
    if (host::readContentJson(text, store, doc, error) != host::JsonRead::Ok) state.SkipWithError("WN1 unread");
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

extern "C" char** environ;

/// Milliseconds from starting the program with `args` in `folder` to its end; negative if it failed.
/// LLAVERO_START_EXE names another build of the program to time, to compare two.
double runProgram(std::vector<std::string> args, const std::string& folder) {
  const char* other = std::getenv("LLAVERO_START_EXE");
  args.insert(args.begin(), other ? other : LLAVERO_EXE);
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  int status = 1;
  bool ok = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0 && waitpid(pid, &status, 0) == pid;
  double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  posix_spawn_file_actions_destroy(&actions);
  return ok && WIFEXITED(status) && WEXITSTATUS(status) == 0 ? ms : -1;
}

double median(std::vector<double> v) {
  std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
  return v[v.size() / 2];
}

// The two starts alternate, so a busy moment of the machine costs both alike; medians, in ms.
void StartAgainstVersion(benchmark::State& state) {
  // The run saves in its working folder, as a headless run without --data-dir does.
  std::string folder = (std::filesystem::temp_directory_path() / ("llavero-start-" + std::to_string(getpid()))).string();
  std::filesystem::create_directories(folder);
  std::vector<double> version, start;
  for (auto _ : state) {
    double v = runProgram({"--version"}, folder);
    double s = runProgram({"--headless", "--scene", "WN1", "--frames", "1"}, folder);
    if (v < 0 || s < 0) {
      state.SkipWithError("the program failed");
      break;
    }
    version.push_back(v);
    start.push_back(s);
  }
  std::filesystem::remove_all(folder);
  if (version.empty()) return;
  state.counters["version_ms"] = median(version);
  state.counters["start_ms"] = median(start);
  state.counters["ratio"] = median(start) / median(version);
}
BENCHMARK(StartAgainstVersion)->Unit(benchmark::kMillisecond)->Iterations(2000);

}  // namespace
