/*
 * When the player enters the trigger, the exit's code is looked up in a small table, the entry
 * number found there is saved, and the next scene is loaded.
 */
#include "level/cambio_n.h"

#include <array>
#include <string_view>
#include <utility>

#include "host/host.h"
#include "state/heredable.h"
#include "state/nombres.h"

namespace {
// Codes are compared exactly: "1" without the point is not an entry point.
constexpr std::array<std::pair<std::string_view, int>, 6> kEntradas{{
    {"0", 0}, {".1", 1}, {".2", 2}, {".3", 3}, {".4", 4}, {".5", 5},
}};
}  // namespace

void cambioN::onTriggerEnter(host::SceneObject& other) {
  if (other.tag != etiqueta::Player) return;
  for (const auto& [codigo, poss] : kEntradas) {
    // With Nivel1 ".3" the fourth row matches and poss becomes 3; with "3" no row matches, nothing
    // is saved, and the load below still runs.
    if (Nivel1 == codigo) {
      Heredable& estado = *Heredable::heredable;
      estado.poss = poss;
      estado.Guardar();
      break;
    }
  }
  host().scenes().load(Nivel);
}

void cambioN::CargaNivel(std::string Nombre) { host().scenes().load(Nombre); }
