/*
 * Goes through the scenes listed in the assets in two ways: checkContent loads each one to gather
 * the loader's errors, while unusedClasses reads the raw JSON, follows prefab references and
 * subtracts the class names it meets from the registered ones.
 */
#include "host/content_check.h"

#include <algorithm>
#include <functional>
#include <nlohmann/json.hpp>

#include "host/content_files.h"

namespace host {

using json = nlohmann::json;

std::vector<std::string> checkContent(const Registry& registry, const Assets& assets) {
  std::vector<std::string> errors;
  for (auto& [name, path] : assets.scenes) {
    // A fresh host per scene keeps objects of one scene out of the next.
    Host host(registry);
    loadSceneFile(host, assets, path, errors);
  }
  return errors;
}

std::vector<std::string> unusedClasses(const Registry& registry, const Assets& assets) {
  std::set<std::string> used;
  for (auto& [name, path] : assets.scenes) {
    bool ok = false;
    // With exceptions off, bad JSON comes back discarded; a file that cannot be opened reads as
    // empty text and ends the same way.
    json j = json::parse(readFile(path, ok), nullptr, false);
    std::function<void(const json&)> walk = [&](const json& n) {
      if (n.is_object()) {
        if (n.contains("class") && n["class"].is_string()) used.insert(n["class"].get<std::string>());
        if (n.contains("prefab") && n["prefab"].is_string()) {
          bool pok = false;
          json p = json::parse(readFile(prefabFile(assets.root, n["prefab"].get<std::string>()), pok), nullptr, false);
          if (!p.is_discarded()) walk(p);
        }
        for (auto& [k, v] : n.items()) walk(v);
      } else if (n.is_array()) {
        for (auto& v : n) walk(v);
      }
    };
    if (!j.is_discarded()) walk(j);
  }
  std::vector<std::string> out;
  for (auto& c : registry.classes())
    if (!used.count(c->name)) out.push_back(c->name);
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace host
