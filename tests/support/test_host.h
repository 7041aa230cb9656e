#pragma once
// A headless host with every game class registered, a private data directory, and the words every
// folder's tests share: build a scene by code or from JSON text, run frames, read objects, the game
// state and the save file, and deliver trigger entries. Each name means one thing in every folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/game_classes.h"
#include "host/headless/headless_services.h"
#include "host/host.h"
#include "host/loader/scene_file.h"
#include "state/datos_a_guardar.h"
#include "state/heredable.h"
#include "state/nombres.h"
#include "state/nrbf.h"
#include "state/save_file.h"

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

/// The text of a scene named `nombre` with no objects.
inline std::string escenaVacia(const std::string& nombre) {
  return R"({ "scene": ")" + nombre + R"(", "objects": [] })";
}

struct TestWorld {
  TempDir dir;
  host::Registry registry;
  host::Host host{registry};
  host::Assets assets;
  std::unique_ptr<host::Scene> scene;

  explicit TestWorld(const std::string& sceneName = "test") {
    registerGameClasses(registry);
    host::headless::installServices(host);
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

  /// Empty scenes, loadable by name, for every scene the game code loads and for `otras`.
  void destinos(std::initializer_list<std::string> otras = {}) {
    std::map<std::string, std::string> textos;
    for (const char* n : escena::todas) textos[n] = escenaVacia(n);
    for (const auto& n : otras) textos[n] = escenaVacia(n);
    sceneTexts(textos);
  }
  /// Name of the running scene.
  std::string escena() { return host.scenes().current(); }
  /// The object of that id; throws when there is none.
  host::SceneObject& obj(const std::string& id) {
    host::SceneObject* o = find(id);
    if (!o) throw std::runtime_error("no object '" + id + "' in the scene");
    return *o;
  }
  bool shown(const std::string& id) { return obj(id).shown(); }
  /// Something carrying `tag` enters the trigger areas of `id`.
  void toca(const std::string& id, const std::string& tag) {
    auto probe = std::make_shared<host::SceneObject>(host, "(probe)");
    probe->tag = tag;
    host.dispatchTrigger(obj(id), *probe);
  }
  /// The live game state.
  Heredable& estado() { return *Heredable::heredable; }

  std::string rutaGuardado() const { return dir.path() + "/datos.dat"; }
  bool hayGuardado() const { return std::filesystem::exists(rutaGuardado()); }
  void olvidaGuardado() { std::filesystem::remove(rutaGuardado()); }
  /// The save record on disk now; throws when there is no readable one.
  DatosAGuardar guardado() const {
    std::string bytes, error;
    DatosAGuardar d;
    if (state::readSaveFile(rutaGuardado(), bytes, error) != state::ReadResult::Ok || !state::decode(bytes, d, &error))
      throw std::runtime_error("no readable save file: " + error);
    return d;
  }
  /// No error was logged (a broken reference or a missing part shows up here).
  void sinErrores() {
    for (const auto& l : host.log().lines()) EXPECT_NE(l.level, host::LogLevel::Error) << l.text;
  }
};

}  // namespace testsupport
