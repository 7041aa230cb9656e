#pragma once
// A headless level with the live game state, objects built from JSON text, trigger entries delivered by
// tag, and the save file watched.
#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "host/scene_object.h"
#include "state/heredable.h"
#include "state/nombres.h"
#include "support/test_host.h"

namespace leveltest {

struct LevelWorld : testsupport::TestWorld {
  /// Enters a scene holding the game state followed by `objetos` (JSON objects separated by commas).
  void entra(const std::string& objetos, const std::string& nombre = "nivel") {
    enterJson("{\"scene\":\"" + nombre + "\",\"objects\":[{\"id\":\"estado\",\"behaviours\":[{\"class\":\"Heredable\"}]}" +
              (objetos.empty() ? "" : "," + objetos) + "]}");
  }
  /// Makes the named scenes loadable (empty scenes).
  /// Empty scenes for every scene the game code loads, and for `otras`.
  void destinos(std::initializer_list<std::string> otras = {}) {
    std::map<std::string, std::string> textos;
    auto vacia = [](const std::string& n) { return "{\"scene\":\"" + n + "\",\"objects\":[]}"; };
    for (const char* n : escena::todas) textos[n] = vacia(n);
    for (const auto& n : otras) textos[n] = vacia(n);
    sceneTexts(textos);
  }
  std::string escena() { return host.scenes().current(); }
  Heredable& estado() { return *Heredable::heredable; }
  /// The flag of key n (1 to 6): clock1 to clock6.
  bool& llaveTomada(int n) {
    static bool Heredable::*const kBanderas[] = {&Heredable::clock1, &Heredable::clock2, &Heredable::clock3,
                                                  &Heredable::clock4, &Heredable::clock5, &Heredable::clock6};
    return estado().*kBanderas[n - 1];
  }
  host::SceneObject& o(const std::string& id) {
    host::SceneObject* found = find(id);
    if (!found) throw std::runtime_error("no object '" + id + "'");
    return *found;
  }
  bool shown(const std::string& id) { return o(id).shown(); }
  /// Something carrying `tag` enters the trigger areas of `id`.
  void toca(const std::string& id, const std::string& tag) {
    auto probe = std::make_shared<host::SceneObject>(host, "(probe)");
    probe->tag = tag;
    host.dispatchTrigger(o(id), *probe);
  }
  std::string rutaGuardado() const { return dir.path() + "/datos.dat"; }
  bool guardado() const { return std::filesystem::exists(rutaGuardado()); }
  void olvidaGuardado() { std::filesystem::remove(rutaGuardado()); }
};

/// A plain object: `{"id":"x"}` or, hidden, `{"id":"x","shown":false}`.
inline std::string obj(const std::string& id, bool shown = true) {
  return "{\"id\":\"" + id + "\"" + (shown ? "" : ",\"shown\":false") + "}";
}

/// An object carrying one behaviour with the given JSON fields.
inline std::string con(const std::string& id, const std::string& clase, const std::string& campos, bool shown = true) {
  return "{\"id\":\"" + id + "\"" + (shown ? "" : ",\"shown\":false") + ",\"behaviours\":[{\"class\":\"" + clase +
         "\",\"fields\":{" + campos + "}}]}";
}

/// Plain objects from a list of ids, a leading '-' marking one hidden: "cam1 -cam2".
inline std::string objetos(const std::string& lista) {
  std::string s, id;
  std::istringstream in(lista);
  while (in >> id) s += (s.empty() ? "" : ",") + (id[0] == '-' ? obj(id.substr(1), false) : obj(id));
  return s;
}

/// Checks visibility written as for objetos(): "cam1 -cam2" means cam1 shown and cam2 hidden.
inline void esperaVisibles(LevelWorld& w, const std::string& lista) {
  std::istringstream in(lista);
  std::string id;
  while (in >> id) {
    const bool oculto = id[0] == '-';
    if (oculto) id = id.substr(1);
    EXPECT_EQ(w.shown(id), !oculto) << id;
  }
}

/// Objects joined for LevelWorld::entra.
inline std::string junta(std::initializer_list<std::string> partes) {
  std::string s;
  for (const auto& p : partes) s += (s.empty() ? "" : ",") + p;
  return s;
}

}  // namespace leveltest
