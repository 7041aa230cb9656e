// libFuzzer target of the input scripts. Any text must be refused naming a line or parsed; a parsed
// script then runs against a small scene (a slider, a text, a button, the game state) for a few
// frames, so the lines that reach the game are fuzzed too.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "game_registry.h"
#include "host/headless/headless_platform.h"
#include "host/host.h"
#include "host/input/input_script.h"
#include "host/loader/scene_file.h"

namespace {

constexpr const char* kScene = R"({"scene": "s", "objects": [
  {"id": "estado", "behaviours": [{"class": "Heredable"}]},
  {"id": "intan", "ui": {"rect": [0, 0, 100, 20], "slider": {"min": 0, "max": 100, "wholeNumbers": true}}},
  {"id": "valor", "ui": {"rect": [0, 30, 100, 20], "text": {"text": "35"}}},
  {"id": "pause", "ui": {"rect": [0, 60, 40, 40], "image": "p", "button": {}},
   "children": [{"id": "panel", "shown": false}]},
  {"id": "player", "tag": "Player", "position": [0, 2], "sprite": {"name": "hero"},
   "animator": {"clips": [{"flag": "correr", "frames": ["hero"]}]}}]})";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<host::ScriptEvent> events;
  host::ScriptError error{};
  if (!host::parseScript(text, events, error)) {
    if (error.line < 1 || error.message.empty()) std::abort();
    return 0;
  }
  static const std::string dataDir = [] {
    auto d = std::filesystem::temp_directory_path() / ("llavero-script-fuzz-" + std::to_string(getpid()));
    std::filesystem::create_directories(d);
    return d.string();
  }();
  host::Host h(gameRegistry());
  h.storage().setDataDirectory(dataDir);
  host::Assets assets;
  std::vector<std::string> errors;
  auto scene = host::parseScene(h, assets, kScene, "s.json", errors);
  if (!scene) std::abort();
  h.enter(std::move(scene));
  host::headless::ScriptedPlay runner(h, std::move(events));
  if (!runner.run(40, 0.05f) && runner.failure().empty()) std::abort();  // a failure always says why
  return 0;
}
