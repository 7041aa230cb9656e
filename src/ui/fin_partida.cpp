#include "ui/fin_partida.h"

#include "host/host.h"
#include "state/heredable.h"
#include "state/nombres.h"
#include "ui/recorrido.h"

void finDePartida(host::Host& host) {
  // The screen is already being left (a tap on no and the end of the countdown in one frame, or a
  // rewarded video): one way out only.
  if (host.scenes().hasRequest()) return;
  auto& h = *Heredable::heredable;
  if (h.C2)
    h.puntuacion2 += 1;
  else
    h.puntuacion1 += 1;
  h.Guardar();
  h.vidas = 5;
  h.clock = 0;
  h.fuerza = 0;
  olvidaRecorrido(h);
  h.Guardar();
  host.scenes().load(escena::count);
}
