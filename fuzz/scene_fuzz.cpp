// libFuzzer target of the scene loader. One input is a whole content folder: a scene file, then, after
// a line "---", the prefab "pause"; the shipped layers and other prefabs lie beside them. Every input
// must be refused with a named error or load; a loaded scene passes the content check (but for
// required references left unset) and runs a few frames.
//
// Each run is kept to the loader and the game: the folder lives in memory where there is a memory file
// system, is indexed once, the scene is built once (with the check's rules, whose only extra errors are
// required references left unset), and the game's saves stop short of the disk.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "game_registry.h"
#include "host/files/file_writer.h"
#include "host/host.h"
#include "host/loader/declared_name.h"
#include "host/loader/scene_file.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kUnset = ": required, but left unset";

void write(const fs::path& p, std::string_view text) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

std::string read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

/// A private content folder holding the shipped layers and prefabs, indexed once.
struct Content {
  fs::path root;
  host::Assets assets;
  std::string shippedPause, pause;  ///< the shipped prefab "pause", and what its file holds now

  Content() {
    fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    root = base / ("llavero-scene-fuzz-" + std::to_string(getpid()));
    fs::create_directories(root / "scenes");
    fs::create_directories(root / "prefabs");
    fs::create_directories(root / "data");
    fs::path shipped(LLAVERO_SOURCE_ASSETS);
    fs::copy_file(shipped / "layers.json", root / "layers.json", fs::copy_options::overwrite_existing);
    for (auto& e : fs::directory_iterator(shipped / "prefabs"))
      fs::copy_file(e.path(), root / "prefabs" / e.path().filename(), fs::copy_options::overwrite_existing);
    shippedPause = pause = read(root / "prefabs" / "pause.json");
    std::vector<std::string> problems;
    assets = host::Assets::open(root.string(), problems);
  }

  ~Content() {
    std::error_code ec;
    fs::remove_all(root, ec);  // a memory folder per process would outlive every run
  }

  /// The prefab "pause" for this input: the input's own, or the shipped one when it has none.
  void setPause(std::string_view text) {
    if (text == pause) return;
    pause = text;
    write(root / "prefabs" / "pause.json", text);
  }
};

Content& content() {
  static Content c;
  return c;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  Content& c = content();
  auto cut = input.find("\n---\n");
  c.setPause(cut == std::string_view::npos ? std::string_view(c.shippedPause) : input.substr(cut + 5));
  const std::string file = (c.root / "scenes" / "fuzz.json").string();
  write(file, input.substr(0, cut));
  std::string name;
  if (host::readDeclaredName(file, name) != host::DeclaredName::Found) return 0;  // refused while indexing
  host::Assets assets = c.assets;
  assets.scenes = {{name, file}};

  host::Host h(gameRegistry());
  h.storage().setDataDirectory((c.root / "data").string());
  h.storage().useWriter(std::make_unique<host::FileWriter>(
      host::WriterPolicy::Inline, [](const std::string&, std::string_view, host::FileStamp&, std::string&) { return true; }));
  host::useAssets(h, assets);
  std::vector<std::string> errors;
  auto scene = host::loadSceneFile(h, assets, file, errors, true);
  bool unsetOnly = true;
  for (auto& e : errors) {
    if (e.empty()) std::abort();  // refused, saying why
    // The message ends so; an id or a key holding those words ends otherwise.
    unsetOnly = unsetOnly && e.ends_with(kUnset);
  }
  if (!unsetOnly) return 0;
  // What the check passes but for unset required references, the game loads; then it plays.
  if (!scene) {
    std::vector<std::string> loading;
    scene = host::loadSceneFile(h, assets, file, loading, false);
    if (!scene) std::abort();
  }
  h.enter(std::move(scene));
  for (int i = 0; i < 3; ++i) h.frame(0.05f);
  return 0;
}
