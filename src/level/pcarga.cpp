/*
 * Turns the checkpoint number of the game state into a scene and asks for it once the wait is
 * over.
 */
#include "level/pcarga.h"

#include "host/host.h"
#include "level/horario.h"
#include "level/lectura.h"
#include "state/heredable.h"
#include "state/nombres.h"

void Pcarga::onFrame() {
  level::sigueHorario(true, tiempo, frameTime(), {
      {level::esperaDeTarjeta(host().texts(), leer, sigue_, 2.0f), [this] {
         const int punto = Heredable::heredable->punto;
         // With six entries in the table, 5 still finds its scene; 6 and -1 fall through to the
         // warning and entry 0.
         if (punto >= 0 && punto < static_cast<int>(escena::porCheckpoint.size())) {
           host().scenes().load(escena::porCheckpoint[punto]);
           return;
         }
         // A checkpoint number no level gives would leave the player on this screen for ever.
         host().log().warning("the save's checkpoint " + std::to_string(punto) + " is none of 0 to 5; loading checkpoint 0");
         host().scenes().load(escena::porCheckpoint[0]);
       }},
  });
}

void Pcarga::CargaNivel(std::string Nombre) { host().scenes().load(Nombre); }
