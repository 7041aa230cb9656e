// The game in a browser page: the content is preloaded at /assets, the save folder is mounted by the
// page before this runs. Everything here lives as long as the page, after main() has returned.
// The page passes "--scene NAME" from its address (?scene=NAME) to start elsewhere than the menu.
// The start-up runs in two tasks, the content's index first and the run (the window, the first
// scene) after it, so that the page paints and answers between them.
#include <emscripten.h>

#include <iostream>
#include <string>
#include <string_view>

#include "app/game_classes.h"
#include "app/log_sink.h"
#include "host/exit_code.h"
#include "host/host.h"
#include "host/loader/scene_file.h"
#include "host/run/run_options.h"
#include "host/web/browser.h"
#include "state/nrbf.h"

/// Whether `length` bytes at `bytes` are a save this game reads: "" when they are, else the reason.
/// The page asks before it puts an uploaded file in place of the save.
extern "C" EMSCRIPTEN_KEEPALIVE const char* llavero_check_save(const char* bytes, int length) {
  static std::string error;
  DatosAGuardar record;
  error.clear();
  if (length <= 0)
    error = "the file is empty";
  else if (!state::decode(std::string_view(bytes, static_cast<size_t>(length)), record, &error) && error.empty())
    error = "not a save";
  return error.c_str();
}

namespace {

/// What the second half of the start-up is given.
struct Started {
  host::Host& host;
  const host::Assets& assets;
  std::string scene;
};

/// The second half of the start-up. A refusal has said why on the console, and the page stays on
/// its splash.
void startRun(void* started) {
  auto& s = *static_cast<Started*>(started);
  (void)host::web::runBrowser(s.host, s.assets, s.scene);
}

}  // namespace

int main(int argc, char** argv) {
  static host::Registry registry;
  registerGameClasses(registry);
  std::vector<std::string> problems;
  static host::Assets assets = host::Assets::open("/assets", problems);
  for (auto& p : problems) std::cerr << p << "\n";
  if (!problems.empty()) return host::exitStatus(host::ExitCode::refused);
  static host::Host host(registry);
  host::useAssets(host, assets);
  logTo(host, false, std::cerr);
  std::string scene = registry.mainMenu();
  if (argc == 3 && std::string(argv[1]) == "--scene") {
    if (!host.scenes().known(argv[2])) {
      std::cerr << "llavero: unknown scene '" << argv[2] << "'\n";
      return host::exitStatus(host::ExitCode::refused);
    }
    scene = argv[2];
  }
  static Started started{host, assets, scene};
  emscripten_async_call(startRun, &started, 0);
  return 0;
}
