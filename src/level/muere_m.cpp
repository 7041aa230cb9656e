/*
 * Hides este when something tagged poder enters; the player's own tag has no effect.
 */
#include "level/muere_m.h"

#include "host/scene_object.h"
#include "state/nombres.h"

void muereM::onTriggerEnter(host::SceneObject& other) {
  if (other.tag != etiqueta::poder) return;
  este->hide();
}
