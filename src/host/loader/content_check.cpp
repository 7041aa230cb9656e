#include "host/loader/content_check.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>

#include "host/loader/content_files.h"

namespace host {

using json = nlohmann::json;

std::vector<std::string> checkContent(const Registry& registry, const Assets& assets) {
  std::vector<std::string> errors;
  for (auto& [name, path] : assets.scenes) {
    // A host for each scene, so nothing one load leaves in it reaches the next.
    Host host(registry);
    loadSceneFile(host, assets, path, errors, true);
  }
  return errors;
}

std::vector<std::string> checkAll(const Registry& registry, const Assets& assets) {
  std::vector<std::string> errors;
  // Every layer a scene names would be unknown: the layers file's own error says all there is to say.
  if (!assets.layersRead) return errors;
  for (auto* check : {checkContent, checkCodeNames}) {
    auto more = check(registry, assets);
    errors.insert(errors.end(), more.begin(), more.end());
  }
  return errors;
}

namespace {

/// Calls `f` on every JSON object of the scene file at `path`, and of every prefab it uses that is
/// not yet in `walked` (which then holds it).
void eachNodeOf(const Assets& assets, const std::string& path, std::set<std::string>& walked,
                const std::function<void(const json&)>& f) {
  std::function<void(const json&)> walk = [&](const json& n) {
    if (n.is_object()) {
      f(n);
      if (n.contains("prefab") && n["prefab"].is_string() && plainName(n["prefab"].get<std::string>()) &&
          walked.insert(n["prefab"].get<std::string>()).second) {
        std::string p, error;
        if (readContentFile(prefabFile(assets.root, n["prefab"].get<std::string>()), ContentKind::Prefab, p, error) &&
            jsonDepth(p) <= kMaxJsonDepth)
          walk(json::parse(p, nullptr, false));
      }
      for (auto& [k, v] : n.items()) walk(v);
    } else if (n.is_array()) {
      for (auto& v : n) walk(v);
    }
  };
  std::string text, error;
  if (!readContentFile(path, ContentKind::Scene, text, error)) return;  // the loader names it
  if (jsonDepth(text) > kMaxJsonDepth) return;  // the loader refuses it
  json j = json::parse(text, nullptr, false);
  if (!j.is_discarded()) walk(j);
}

/// Calls `f` on every JSON object of every scene file, and of every prefab where a scene uses it.
void eachNode(const Assets& assets, const std::function<void(const json&)>& f) {
  std::set<std::string> walked;  // each prefab once: one that instances itself ends here
  for (auto& [name, path] : assets.scenes) eachNodeOf(assets, path, walked, f);
}

// Matches the key in objects at any depth, also inside prefabs; values that are not strings are
// passed over.
std::set<std::string> stringsUnder(const Assets& assets, const char* key) {
  std::set<std::string> out;
  eachNode(assets, [&](const json& n) {
    if (n.contains(key) && n[key].is_string()) out.insert(n[key].get<std::string>());
  });
  return out;
}

}  // namespace

std::vector<std::string> checkCodeNames(const Registry& registry, const Assets& assets) {
  std::vector<std::string> errors;
  for (auto& s : registry.codeScenes())
    if (!assets.scenes.count(s)) errors.push_back("the game code loads scene '" + s + "', which no file of scenes/ declares");
  std::set<std::string> tags = stringsUnder(assets, "tag");
  for (auto& t : registry.codeTags())
    if (!tags.count(t)) errors.push_back("the game code compares tag '" + t + "', which no object of the content carries");
  return errors;
}

std::vector<std::string> unusedClasses(const Registry& registry, const Assets& assets) {
  std::set<std::string> used = stringsUnder(assets, "class");
  std::vector<std::string> out;
  for (auto& c : registry.classes())
    if (!used.count(c->name)) out.push_back(c->name);
  std::sort(out.begin(), out.end());
  return out;
}

std::set<std::string> filesOf(const Assets& assets, const std::string& scenePath) {
  std::set<std::string> prefabs;
  // Only the filled set is wanted, so the callback does nothing.
  eachNodeOf(assets, scenePath, prefabs, [](const json&) {});
  std::set<std::string> out{"layers.json", "scenes/" + std::filesystem::path(scenePath).filename().string()};
  for (auto& p : prefabs) out.insert("prefabs/" + p + ".json");
  return out;
}

}  // namespace host
