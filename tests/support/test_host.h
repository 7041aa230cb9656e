#pragma once
// The one world of the game's tests: a headless host with every game class registered, a private
// data directory, and the words every folder's tests share: build a scene by code or from JSON text,
// run frames, read objects, their behaviours and fields, the game state, the log and the save file,
// call an operation as a scene binding does and deliver trigger entries. Each name means one thing
// in every folder; a folder's own header adds scene texts, never another world.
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

/// The text of a scene holding the game state first, then `objetos` (JSON object texts).
inline std::string textoEscena(const std::vector<std::string>& objetos, const std::string& gravedad = "[0, 0]",
                               const std::string& nombre = "test") {
  std::string s = R"({"scene": ")" + nombre + R"(", "gravity": )" + gravedad +
                  R"(, "objects": [{"id": "estado", "behaviours": [{"class": "Heredable"}]})";
  for (const std::string& o : objetos) s += ",\n" + o;
  return s + "]}";
}

/// The shipped game's classes and content in a host that saves into `dataDir`, as a window run is
/// handed them; `errors` holds what opening the content said.
struct ShippedHost {
  host::Registry registry;
  host::Host host{registry};
  std::vector<std::string> errors;
  host::Assets assets;

  explicit ShippedHost(const std::string& dataDir) {
    registerGameClasses(registry);
    assets = host::Assets::open(LLAVERO_SOURCE_ASSETS, errors);
    host::useAssets(host, assets);
    host.storage().setDataDirectory(dataDir);
  }
};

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
  /// Enters a scene "test" holding the game state first, then `objetos`.
  void entra(const std::vector<std::string>& objetos, const std::string& gravedad = "[0, 0]") {
    enterJson(textoEscena(objetos, gravedad));
  }
  /// Enters a screen named `nombre` holding only `objetos` (JSON object texts, comma separated): the
  /// game state made before stays.
  void pantalla(const std::string& objetos, const std::string& nombre = "pantalla") {
    enterJson(R"({ "scene": ")" + nombre + R"(", "objects": [ )" + objetos + " ] }");
  }
  /// The game state made in a scene of its own and kept, and an empty screen for every scene the
  /// game code loads and "nivel": a test sets fields, then enters the screen under test and reads
  /// back the scene it asked for.
  void conEstadoAparte() {
    destinos({"nivel"});
    enterJson(
        R"({ "scene": "arranque", "objects": [ { "id": "estado", "behaviours": [ { "class": "Heredable" } ] } ] })");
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

  /// Scenes loadable by name, each holding only its own game-state copy and `objetos`.
  void escenas(const std::vector<std::string>& nombres, const std::vector<std::string>& objetos = {}) {
    std::map<std::string, std::string> textos;
    for (const std::string& n : nombres) textos[n] = textoEscena(objetos, "[0, 0]", n);
    sceneTexts(textos);
  }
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
  float x(const std::string& id) { return obj(id).position().x; }
  float y(const std::string& id) { return obj(id).position().y; }
  bool flag(const std::string& id, const std::string& f) { return obj(id).animator()->getBool(f); }
  std::string imagen(const std::string& id) { return obj(id).ui()->image.sprite.name; }
  std::string texto(const std::string& id) { return obj(id).ui()->text.text; }
  /// The behaviour of type T on object `id`; throws when it has none.
  template <class T>
  T& comp(const std::string& id) {
    T* b = obj(id).find<T>();
    if (!b) throw std::runtime_error("object '" + id + "' lacks the behaviour asked for");
    return *b;
  }
  /// A registered field of the behaviour of class `clase` on object `id`.
  template <class T>
  T& campo(const std::string& id, const std::string& clase, const std::string& nombre) {
    for (auto& b : obj(id).behaviours())
      if (b->className() == clase) {
        const host::FieldInfo* f = b->classInfo()->field(nombre);
        if (!f) throw std::runtime_error(clase + " has no field '" + nombre + "'");
        return *static_cast<T*>(f->address(*b));
      }
    throw std::runtime_error("object '" + id + "' carries no " + clase);
  }
  /// Calls a registered operation by name, as a scene binding does.
  void llama(const std::string& id, const std::string& clase, const std::string& op, host::OpArg arg = {}) {
    host::SceneObject* o = find(id);
    ASSERT_NE(o, nullptr) << id;
    const host::ClassInfo& info = registry.get(clase);
    const host::OpInfo* oi = info.op(op);
    ASSERT_NE(oi, nullptr) << clase << "." << op;
    for (auto& b : o->behaviours())
      if (b->classInfo() == &info) return host.call(*b, [&] { oi->call(*b, arg); });
    ADD_FAILURE() << id << " carries no " << clase;
  }
  /// Something carrying `tag` enters the trigger areas of `id`.
  void toca(const std::string& id, const std::string& tag) {
    auto probe = std::make_shared<host::SceneObject>(host, "(probe)");
    probe->tag = tag;
    host.dispatchTrigger(obj(id), *probe);
  }
  /// The live game state.
  Heredable& estado() { return *Heredable::heredable; }
  /// The flag of key n (1 to 6): clock1 to clock6.
  bool& llaveTomada(int n) {
    static bool Heredable::*const kBanderas[] = {&Heredable::clock1, &Heredable::clock2, &Heredable::clock3,
                                                 &Heredable::clock4, &Heredable::clock5, &Heredable::clock6};
    return estado().*kBanderas[n - 1];
  }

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
  /// Log lines of that level, or of that level and text.
  int lineas(host::LogLevel nivel) {
    int n = 0;
    for (auto& l : host.log().lines()) n += l.level == nivel;
    return n;
  }
  int lineas(host::LogLevel nivel, const std::string& texto) {
    int n = 0;
    for (auto& l : host.log().lines()) n += l.level == nivel && l.text == texto;
    return n;
  }
  /// No error was logged (a broken reference or a missing part shows up here).
  void sinErrores() {
    for (const auto& l : host.log().lines()) EXPECT_NE(l.level, host::LogLevel::Error) << l.text;
  }
};

}  // namespace testsupport
