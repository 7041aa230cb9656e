/*
 * Resets the run's fields in memory only; saving is left to the caller.
 */
#include "ui/recorrido.h"

#include "state/heredable.h"

void olvidaRecorrido(Heredable& h) {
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
}
