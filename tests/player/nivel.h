#pragma once
// A small level for the controllers: a floor, the character with its effects, the chapter-two
// controls, an enemy and a key to deliver trigger entries from, and the scenes a death can load;
// the words for its character.
#include <gtest/gtest.h>

#include <string>

#include "host/host.h"
#include "player/camina_v.h"
#include "player/jugador.h"
#include "player/movimiento1.h"
#include "state/heredable.h"
#include "support/test_host.h"

namespace testsupport {

constexpr float kPaso = 0.02f;  // one physics step per frame

struct Nivel {
  std::string clase = "Movimiento1";
  host::Vec3 inicio{0, 1.2f, 0};  ///< where the scene puts the character; y 1.2 stands on the floor
  host::Vec3 i{0, 1.2f, 0};       ///< the default start (poss 0)
  bool espejo = false;            ///< the sprite starts mirrored
  std::string campos;             ///< more behaviour fields, each followed by a comma

  std::string texto() const {
    auto punto = [](host::Vec3 p) {
      return "[" + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " + std::to_string(p.z) + "]";
    };
    std::string dos = clase == "caminaV"
                          ? R"("f1": "#f1", "f2": "#f2", "bp": "#bp", "bt": "#bt", "tuto1": "#tuto1", "tuto2": "#tuto2",)"
                          : "";
    return R"({ "scene": "nivel", "gravity": [0, -30], "objects": [
      { "id": "estado", "behaviours": [ { "class": "Heredable" } ] },
      { "id": "suelo", "layer": "Ground", "position": [0, 0], "body": { "type": "static" },
        "colliders": [ { "box": [200, 1] } ] },
      { "id": "jugador", "tag": "Player", "layer": "Player", "position": )" + punto(inicio) + R"(,
        "sprite": { "name": "", "flipX": )" + (espejo ? "true" : "false") + R"( },
        "animator": {},
        "body": { "type": "dynamic", "fixedRotation": true },
        "colliders": [ { "box": [0.8, 1.4], "friction": 0 } ],
        "behaviours": [ { "class": ")" + clase + R"(", "fields": { )" + campos + dos + R"(
          "ct": "#jugador", "i": )" + punto(i) + R"(,
          "a": [-4, 1.2, 0], "b": [-2, 1.2, 0], "c": [2, 1.2, 0], "d": [4, 1.2, 0], "e": [6, 1.2, 0],
          "velocidad": 3, "Fuerza": 12, "Radio": 0.1, "pie": "#pies", "sueloLayer": ["Ground"],
          "muerte": "#muerte", "pp": "#pp", "sali": "#sali", "poder": "#poder",
          "Nivel": "nivel", "vf": "fin" } } ],
        "children": [
          { "id": "pies", "position": [0, -0.7] },
          { "id": "muerte", "shown": false }, { "id": "pp", "shown": false },
          { "id": "sali", "shown": false }, { "id": "poder", "tag": "poder", "shown": false } ] },
      { "id": "f1" }, { "id": "f2" }, { "id": "bp" }, { "id": "bt", "shown": false },
      { "id": "tuto1", "shown": false }, { "id": "tuto2", "shown": false },
      { "id": "enemigo", "tag": "Enemigo" }, { "id": "llave", "tag": "clock" } ] })";
  }
};

inline std::string textoPantalla(const std::string& nombre) {
  return R"({ "scene": ")" + nombre + R"(", "objects": [ { "id": "estado", "behaviours": [ { "class": "Heredable" } ] } ] })";
}

/// Runs the level in `w`: "nivel" reloads it, "continue" and "fin" are empty screens.
inline void carga(TestWorld& w, const Nivel& nivel = {}) {
  w.sceneTexts({{"nivel", nivel.texto()}, {"continue", textoPantalla("continue")}, {"fin", textoPantalla("fin")}});
  EXPECT_TRUE(w.host.loadNow("nivel"));
}

inline host::SceneObject& jugador(TestWorld& w) { return w.obj("jugador"); }
inline Jugador& control(TestWorld& w) { return w.comp<Jugador>("jugador"); }
inline caminaV& dos(TestWorld& w) { return w.comp<caminaV>("jugador"); }

/// The object `quien` enters the character's trigger areas.
inline void llega(TestWorld& w, const std::string& quien) { w.host.dispatchTrigger(jugador(w), w.obj(quien)); }
/// Lets the character settle on the floor after the start.
inline void asentar(TestWorld& w) { w.frames(10, kPaso); }
/// Runs steps until the running level is replaced (at most a second); the new level has not
/// started yet when this returns.
inline bool hastaCambio(TestWorld& w) {
  host::ObjectRef viejo(jugador(w));
  for (int n = 0; n < 50 && viejo.alive(); ++n) w.frames(1, kPaso);
  return !viejo.alive();
}
inline void tecla(TestWorld& w, host::Key k, bool abajo) {
  abajo ? w.host.input().keyDown(k) : w.host.input().keyUp(k);
}

}  // namespace testsupport
