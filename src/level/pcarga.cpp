#include "level/pcarga.h"

#include <array>

#include "host/host.h"
#include "level/horario.h"
#include "state/heredable.h"

namespace {
// Scene of each checkpoint, by its number.
constexpr std::array<const char*, 6> kEscenas{"tuto2", "N2.1", "camino4", "camino3", "N2.5", "N2.6"};
}  // namespace

void Pcarga::onFrame() {
  level::sigueHorario(true, tiempo, frameTime(), {
      {2.0f, [this] {
         const int punto = Heredable::heredable->punto;
         // A checkpoint number outside the table loads nothing.
         if (punto >= 0 && punto < static_cast<int>(kEscenas.size())) host().scenes().load(kEscenas[punto]);
       }},
  });
}

void Pcarga::CargaNivel(std::string Nombre) { host().scenes().load(Nombre); }
