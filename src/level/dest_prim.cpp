/*
 * Polls the charge every frame and hides the arrows when it is exactly zero.
 */
#include "level/dest_prim.h"

#include "host/scene_object.h"
#include "state/heredable.h"

void DESTprim::onFrame() {
  if (Heredable::heredable->fuerza == 0) desFlechas->hide();
}
