#include "level/pcarga.h"

#include "host/host.h"
#include "level/horario.h"
#include "state/heredable.h"
#include "state/nombres.h"

void Pcarga::onFrame() {
  level::sigueHorario(true, tiempo, frameTime(), {
      {2.0f, [this] {
         const int punto = Heredable::heredable->punto;
         // A checkpoint number outside the table loads nothing.
         if (punto >= 0 && punto < static_cast<int>(escena::porCheckpoint.size()))
           host().scenes().load(escena::porCheckpoint[punto]);
       }},
  });
}

void Pcarga::CargaNivel(std::string Nombre) { host().scenes().load(Nombre); }
