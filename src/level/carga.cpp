/*
 * Adds up frame time and, once the wait is over, asks for the next scene in every frame until this
 * one goes.
 */
#include "level/carga.h"

#include "host/host.h"
#include "level/horario.h"
#include "level/lectura.h"
#include "state/heredable.h"
#include "state/nombres.h"

void carga::onFrame() {
  level::sigueHorario(true, tiempo, frameTime(), {
      {level::esperaDeTarjeta(host().texts(), leer, sigue_, 2.0f), [this] { host().scenes().load(Heredable::heredable->C2 ? escena::chapter2 : Nivel); }},
  });
}

void carga::CargaNivel(std::string Nombre) { host().scenes().load(Nombre); }
