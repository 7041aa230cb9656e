/*
 * Switches the time scale between 0 and 1, with the static `jp` choosing the direction.
 */
#include "ui/funcioncompra.h"

#include "host/host.h"

void funcioncompra::Pause() {
  host().time().setTimeScale(0);
  jp = true;
}

void funcioncompra::Resume() {
  host().time().setTimeScale(1);
  jp = false;
}

void funcioncompra::pausaR() {
  if (jp)
    Resume();
  else
    Pause();
}
