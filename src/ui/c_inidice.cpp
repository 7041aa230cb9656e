/*
 * Shows the finished chapters at start, loads the screens its buttons ask for, and restarts a
 * chapter by resetting its progress in Heredable, saving, then loading its first level.
 */
#include "ui/c_inidice.h"

#include "host/host.h"
#include "state/heredable.h"
#include "state/nombres.h"
#include "ui/recorrido.h"

void C_inidice::onStart() {
  if (Heredable::heredable->T1) {
    boton->show();
    puntuacion->show();
  }
  if (Heredable::heredable->T2) {
    boton2->show();
    puntuacion2->show();
  }
}

void C_inidice::CargaNivel1(std::string /*Nombre*/) { host().scenes().load(escena::WN1); }
void C_inidice::CargaNivel2() { host().scenes().load(escena::chapter2); }
void C_inidice::Menu() { host().scenes().load(escena::inicio); }

void C_inidice::sip() {
  auto& h = *Heredable::heredable;
  const bool capitulo2 = h.NR2;
  h.vidas = 5;
  h.clock = 0;
  h.fuerza = 0;
  std::string destino;
  // Both branches reset `poss`, the second through olvidaRecorrido; chapter two leaves the keys
  // and doors alone.
  if (capitulo2) {
    h.poss = 0;
    h.puntuacion2 = 0;
    h.T2 = false;
    destino = escena::N2_1;
  } else {
    olvidaRecorrido(h);
    h.puntuacion1 = 0;
    h.T1 = false;
    destino = escena::RLogonim1;
  }
  h.Guardar();
  // A pause may have left the scale at 0, which would freeze the restarted level.
  host().time().setTimeScale(1);
  host().scenes().load(destino);
}
