// libFuzzer target of the scene loader. One input is a whole content folder: a scene file, then, after
// a line "---", the prefab "pause"; the shipped layers and other prefabs lie beside them. Every input
// must be refused with a named error or load; a loaded scene passes the content check (but for
// required references left unset) and runs a few frames.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "game_registry.h"
#include "host/host.h"
#include "host/content_check.h"
#include "host/scene_file.h"

namespace fs = std::filesystem;

namespace {

void write(const fs::path& p, std::string_view text) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

/// A private content folder holding the shipped layers and prefabs.
const fs::path& folder() {
  static const fs::path root = [] {
    fs::path d = fs::temp_directory_path() / ("llavero-scene-fuzz-" + std::to_string(getpid()));
    fs::create_directories(d / "scenes");
    fs::create_directories(d / "prefabs");
    fs::create_directories(d / "data");
    fs::path shipped(LLAVERO_SOURCE_ASSETS);
    fs::copy_file(shipped / "layers.json", d / "layers.json", fs::copy_options::overwrite_existing);
    for (auto& e : fs::directory_iterator(shipped / "prefabs"))
      fs::copy_file(e.path(), d / "prefabs" / e.path().filename(), fs::copy_options::overwrite_existing);
    return d;
  }();
  return root;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  const fs::path& root = folder();
  auto cut = input.find("\n---\n");
  write(root / "scenes" / "fuzz.json", input.substr(0, cut));
  if (cut != std::string_view::npos) write(root / "prefabs" / "pause.json", input.substr(cut + 5));

  std::vector<std::string> problems;
  host::Assets assets = host::Assets::open(root.string(), problems);
  if (assets.scenes.size() != 1) return 0;  // no usable scene name: refused while indexing
  host::Host h(gameRegistry());
  h.storage().setDataDirectory((root / "data").string());
  host::useAssets(h, assets);
  if (!h.loadNow(assets.scenes.begin()->first)) {
    if (h.log().lines().empty() || h.log().lines().back().text.empty()) std::abort();  // refused, saying why
    return 0;
  }
  // What loads passes the content check too, but for required references it leaves unset; then it plays.
  for (auto& e : host::checkContent(gameRegistry(), assets))
    if (e.find(": required, but left unset") == std::string::npos) std::abort();
  for (int i = 0; i < 3; ++i) h.frame(0.05f);
  return 0;
}
