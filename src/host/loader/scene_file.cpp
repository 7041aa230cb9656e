#include "host/loader/scene_file.h"

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "host/loader/content_files.h"
#include "host/loader/declared_name.h"
#include "host/loader/scene_builder.h"

namespace host {

namespace fs = std::filesystem;
using json = nlohmann::json;

namespace {

std::set<std::string> namesIn(const fs::path& dir, std::initializer_list<const char*> exts) {
  std::set<std::string> out;
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) return out;
  for (auto& e : fs::recursive_directory_iterator(dir, ec)) {
    if (!e.is_regular_file()) continue;
    for (const char* ext : exts)
      if (e.path().extension() == ext) {
        // Lexical: the entry's path is `dir` joined with its name, and resolving it would cost a
        // readlink per path component of every asset file at each start.
        out.insert(e.path().lexically_relative(dir).replace_extension().generic_string());
      }
  }
  return out;
}

}  // namespace

Assets Assets::open(const std::string& root, std::vector<std::string>& errors) {
  Assets a;
  a.root = root;
  fs::path base(root);
  std::error_code ec;
  if (!fs::is_directory(base, ec)) {
    errors.push_back("no content folder '" + root + "'");
    return a;
  }
  bool ok = false;
  std::string text = readFile((base / "layers.json").string(), ok);
  if (ok) {
    json j = json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_array() || j.size() > 32) {
      errors.push_back("layers.json: must be a list of at most 32 layer names");
    } else {
      for (auto& l : j) a.layers.push_back(l.is_string() ? l.get<std::string>() : "");
    }
  }
  if (a.layers.empty()) a.layers.push_back("Default");
  fs::path scenes = base / "scenes";
  if (fs::is_directory(scenes, ec)) {
    std::vector<fs::path> files;
    for (auto& e : fs::directory_iterator(scenes, ec))
      if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path());
    std::sort(files.begin(), files.end());
    for (auto& p : files) {
      std::string file = "scenes/" + p.filename().string();
      std::string name;
      DeclaredName found = readDeclaredName(p.string(), name);
      if (found == DeclaredName::Malformed) {
        errors.push_back(file + ": not valid JSON");
        continue;
      }
      if (found == DeclaredName::Missing) {
        errors.push_back(file + ": missing \"scene\": the scene's name as a string");
        continue;
      }
      if (a.scenes.count(name)) {
        errors.push_back(file + ": scene name '" + name + "' is already declared by " +
                         fs::path(a.scenes[name]).filename().string());
        continue;
      }
      a.scenes[name] = p.string();
    }
  }
  if (a.scenes.empty() && errors.empty()) errors.push_back("scenes/: the content folder '" + root + "' holds no scene");
  a.sprites = namesIn(base / "sprites", {".svg", ".png"});
  a.sounds = namesIn(base / "sounds", {".wav", ".ogg"});
  a.videos = namesIn(base / "video", {".mp4", ".webm", ".mkv", ".ogv"});
  return a;
}

int Assets::layer(const std::string& name) const {
  for (size_t i = 0; i < layers.size(); ++i)
    if (layers[i] == name) return static_cast<int>(i);
  return -1;
}

std::set<std::string> Assets::sceneNames() const {
  std::set<std::string> out;
  for (auto& [n, p] : scenes) out.insert(n);
  return out;
}

std::unique_ptr<Scene> parseScene(Host& host, const Assets& assets, const std::string& text, const std::string& file,
                                  std::vector<std::string>& errors, bool requireSet) {
  if (jsonDepth(text) > kMaxJsonDepth) {
    errors.push_back(file + ": lists and objects nest deeper than " + std::to_string(kMaxJsonDepth) + " levels");
    return nullptr;
  }
  json doc;
  try {
    doc = json::parse(text);
  } catch (const json::parse_error& e) {
    errors.push_back(file + ": not valid JSON (byte " + std::to_string(e.byte) + ")");
    return nullptr;
  } catch (const json::out_of_range&) {
    errors.push_back(file + ": not valid JSON (a number too large for any use)");
    return nullptr;
  }
  size_t before = errors.size();
  Builder builder(host, assets, Where{errors, file}, requireSet);
  auto scene = builder.build(doc);
  if (errors.size() != before) return nullptr;
  return scene;
}

std::unique_ptr<Scene> loadSceneFile(Host& host, const Assets& assets, const std::string& path,
                                     std::vector<std::string>& errors, bool requireSet) {
  bool ok = false;
  std::string text = readFile(path, ok);
  std::string file = "scenes/" + fs::path(path).filename().string();
  if (!ok) {
    errors.push_back(file + ": cannot be read");
    return nullptr;
  }
  return parseScene(host, assets, text, file, errors, requireSet);
}

SceneSource sceneSource(const Assets& assets) {
  return [assets](Host& h, const std::string& name, std::string& error) -> std::unique_ptr<Scene> {
    auto it = assets.scenes.find(name);
    if (it == assets.scenes.end()) {
      error = "no scene of that name";
      return nullptr;
    }
    std::vector<std::string> errors;
    auto scene = loadSceneFile(h, assets, it->second, errors);
    for (size_t i = 0; i < errors.size(); ++i) error += (i ? "; " : "") + errors[i];
    return scene;
  };
}

void useAssets(Host& host, const Assets& assets) { host.scenes().setSource(sceneSource(assets), assets.sceneNames()); }

}  // namespace host
