#include "ui/fin_partida.h"

#include "host/host.h"
#include "state/heredable.h"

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
  h.clock1 = false;
  h.clock2 = false;
  h.clock3 = false;
  h.clock4 = false;
  h.clock5 = false;
  h.clock6 = false;
  h.puerta1 = false;
  h.puerta2 = false;
  h.poss = 0;
  h.act = true;
  h.act2 = false;
  h.video = 0;
  h.Guardar();
  host.scenes().load("count");
}
