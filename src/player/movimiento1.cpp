/*
 * The probe result picks the effect to hide: jump when grounded, running when airborne.
 */
#include "player/movimiento1.h"

#include "host/scene_object.h"

void Movimiento1::onPhysicsStep() {
  PuedoSaltar = sondearSuelo();
  animator().setBool("salto", PuedoSaltar);
  if (PuedoSaltar)
    sali->hide();
  else
    pp->hide();
}
