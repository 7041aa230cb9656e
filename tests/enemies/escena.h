#pragma once
// Small scenes for the enemy tests: the game state first, then the objects a test needs, written as
// scene-file JSON so every test also goes through the registered names.
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/registry.h"
#include "support/test_host.h"

namespace enemigos_test {

/// Frame time of the tests: exact in binary, so timers land exactly on whole and half seconds.
inline constexpr float dt = 1.0f / 16;

inline std::string textoEscena(const std::vector<std::string>& objetos, const std::string& gravedad = "[0, 0]",
                               const std::string& nombre = "test") {
  std::string s = R"({"scene": ")" + nombre + R"(", "gravity": )" + gravedad +
                  R"(, "objects": [{"id": "estado", "behaviours": [{"class": "Heredable"}]})";
  for (const std::string& o : objetos) s += ",\n" + o;
  return s + "]}";
}

/// A marker object: a plain transform at (x, y).
inline std::string marca(const std::string& id, float x, float y = 0) {
  return R"({"id": ")" + id + R"(", "position": [)" + std::to_string(x) + ", " + std::to_string(y) + "]}";
}

struct Mundo : testsupport::TestWorld {
  void entra(const std::vector<std::string>& objetos, const std::string& gravedad = "[0, 0]") {
    enterJson(textoEscena(objetos, gravedad));
  }
  void cuadros(int n) { frames(n, dt); }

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
  /// Scenes loadable by name, each holding only its own game-state copy and `objetos`.
  void escenas(const std::vector<std::string>& nombres, const std::vector<std::string>& objetos = {}) {
    std::map<std::string, std::string> textos;
    for (const std::string& n : nombres) textos[n] = textoEscena(objetos, "[0, 0]", n);
    sceneTexts(textos);
  }
  float x(const std::string& id) { return obj(id).position().x; }
  float y(const std::string& id) { return obj(id).position().y; }
  bool flag(const std::string& id, const std::string& f) { return obj(id).animator()->getBool(f); }
};

}  // namespace enemigos_test
