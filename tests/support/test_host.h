#pragma once
// A headless host with every game class registered, a private data directory, and helpers to build a
// scene by code or from JSON text and to run frames.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <memory>
#include <string>
#include <vector>

#include "app/game_classes.h"
#include "host/host.h"
#include "host/scene_file.h"

namespace testsupport {

class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "llavero-test-XXXXXX").string();
    path_ = mkdtemp(pattern.data()) ? pattern : std::string();
  }
  ~TempDir() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

struct TestWorld {
  TempDir dir;
  host::Registry registry;
  host::Host host{registry};
  host::Assets assets;
  std::unique_ptr<host::Scene> scene;

  explicit TestWorld(const std::string& sceneName = "test") {
    registerGameClasses(registry);
    host.storage().setDataDirectory(dir.path());
    assets.layers = {"Default", "Ground", "Player", "Enemy", "UI"};
    scene = host.newScene(sceneName);
  }

  /// A new object of the scene being built.
  host::SceneObject& object(const std::string& id, host::SceneObject* parent = nullptr) {
    return scene->create(id, parent);
  }
  /// Enters the scene built so far: creation hooks run.
  void enter() { host.enter(std::move(scene)); }
  /// Builds and enters a scene from JSON text; fails the test on any error.
  void enterJson(const std::string& text) {
    std::vector<std::string> errors;
    auto s = host::parseScene(host, assets, text, "test.json", errors);
    for (auto& e : errors) ADD_FAILURE() << e;
    if (s) host.enter(std::move(s));
  }
  /// Makes scenes loadable by name: each name maps to JSON text.
  void sceneTexts(std::map<std::string, std::string> texts) {
    std::set<std::string> names;
    for (auto& [n, t] : texts) names.insert(n);
    host.scenes().setSource(
        [this, texts](host::Host& h, const std::string& name, std::string& error) -> std::unique_ptr<host::Scene> {
          std::vector<std::string> errors;
          auto s = host::parseScene(h, assets, texts.at(name), name + ".json", errors);
          for (auto& e : errors) error += e;
          return s;
        },
        names);
  }
  void frames(int n, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < n; ++i) host.frame(dt);
  }
  /// Runs frames until `seconds` of real time have passed.
  void seconds(float s, float dt = 1.0f / 60.0f) { frames(static_cast<int>(s / dt + 0.5f), dt); }
  host::SceneObject* find(const std::string& id) { return host.find(id); }
};

}  // namespace testsupport
