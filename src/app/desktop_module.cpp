#include "app/desktop_module.h"

#include <dlfcn.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace {

using Entry = int (*)(host::Host*, const host::Assets*, const host::RunOptions*);

/// Next to the program in the build tree; in the library folder of the install prefix once installed.
std::string modulePath() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  fs::path dir = ec ? fs::path(".") : exe.parent_path();
  for (fs::path p : {dir / LLAVERO_DESKTOP_MODULE, dir / LLAVERO_DESKTOP_MODULE_FROM_BIN / LLAVERO_DESKTOP_MODULE})
    if (fs::exists(p, ec)) return p.lexically_normal().string();
  return (dir / LLAVERO_DESKTOP_MODULE_FROM_BIN / LLAVERO_DESKTOP_MODULE).lexically_normal().string();
}

/// The module's function `name`; null with `why` set when it cannot be had. The module stays open
/// for the rest of the process: the host may still hold what it made.
void* moduleEntry(const char* name, std::string& why) {
  const std::string path = modulePath();
  void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!module) {
    why = std::string("cannot open the window module: ") + dlerror();
    return nullptr;
  }
  void* entry = dlsym(module, name);
  if (!entry) why = "the window module " + path + " has no entry point " + name;
  return entry;
}

}  // namespace

host::ExitCode runDesktopModule(host::Host& host, const host::Assets& assets, const host::RunOptions& options,
                     std::ostream& err) {
  std::string why;
  auto entry = reinterpret_cast<Entry>(moduleEntry("llavero_run_desktop", why));
  if (!entry) {
    err << "llavero: " << why << "\nrun with --headless, or reinstall the game\n";
    return host::ExitCode::refused;
  }
  return static_cast<host::ExitCode>(entry(&host, &assets, &options));
}

bool checkTextsWithFont(const host::Registry& registry, const host::Assets& assets, std::vector<std::string>& errors,
                        std::string& why) {
  using Check = void (*)(const host::Registry*, const host::Assets*, std::vector<std::string>*);
  auto entry = reinterpret_cast<Check>(moduleEntry("llavero_check_texts", why));
  if (!entry) return false;
  entry(&registry, &assets, &errors);
  return true;
}
