#pragma once
// A headless world for the screen tests: the game state is created in a scene of its own and kept,
// so a test sets fields first and then enters the screen under test; every scene a screen can load
// exists as an empty screen, so the scene that was asked for can be read back.
#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <map>
#include <string>

#include "host/host.h"
#include "state/datos_a_guardar.h"
#include "state/heredable.h"
#include "state/nombres.h"
#include "state/nrbf.h"
#include "state/save_file.h"
#include "support/test_host.h"

namespace uitest {

struct Mundo : testsupport::TestWorld {
  /// Empty screens for every scene the game code loads, and a level.
  Mundo() {
    destinos({"nivel"});
    enterJson(R"({ "scene": "arranque", "objects": [ { "id": "estado", "behaviours": [ { "class": "Heredable" } ] } ] })");
  }

  /// Enters a screen holding these objects (JSON object texts, comma separated).
  void pantalla(const std::string& objetos, const std::string& nombre = "pantalla") {
    enterJson(R"({ "scene": ")" + nombre + R"(", "objects": [ )" + objetos + " ] }");
  }
  template <class T>
  T& de(const std::string& id) {
    host::SceneObject* o = find(id);
    EXPECT_NE(o, nullptr) << id;
    return *o->find<T>();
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
  std::string imagen(const std::string& id) { return find(id)->ui()->image.sprite.name; }
  std::string texto(const std::string& id) { return find(id)->ui()->text.text; }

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
};

/// A UI image object with sprites named prefix0, prefix1, ... in a behaviour's sprite array.
inline std::string sprites(const std::string& prefijo, int n) {
  std::string s = "[";
  for (int i = 0; i < n; ++i) s += (i ? ", \"" : "\"") + prefijo + std::to_string(i) + "\"";
  return s + "]";
}

}  // namespace uitest
