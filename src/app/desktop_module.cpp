#include "app/desktop_module.h"

#include <dlfcn.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace {

using Entry = int (*)(host::Host*, const host::Assets*, const host::sdl::DesktopOptions*);

/// Next to the program in the build tree; in the library folder of the install prefix once installed.
std::string modulePath() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  fs::path dir = ec ? fs::path(".") : exe.parent_path();
  for (fs::path p : {dir / LLAVERO_DESKTOP_MODULE, dir / LLAVERO_DESKTOP_MODULE_FROM_BIN / LLAVERO_DESKTOP_MODULE})
    if (fs::exists(p, ec)) return p.lexically_normal().string();
  return (dir / LLAVERO_DESKTOP_MODULE_FROM_BIN / LLAVERO_DESKTOP_MODULE).lexically_normal().string();
}

}  // namespace

int runDesktopModule(host::Host& host, const host::Assets& assets, const host::sdl::DesktopOptions& options,
                     std::ostream& err) {
  const std::string path = modulePath();
  // Kept open for the rest of the process: the host may still hold what the module made.
  void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!module) {
    err << "llavero: cannot open the window module: " << dlerror() << "\n"
        << "run with --headless, or reinstall the game\n";
    return 2;
  }
  auto entry = reinterpret_cast<Entry>(dlsym(module, "llavero_run_desktop"));
  if (!entry) {
    err << "llavero: the window module " << path << " has no entry point\n";
    return 2;
  }
  return entry(&host, &assets, &options);
}
