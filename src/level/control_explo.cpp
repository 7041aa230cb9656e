/*
 * Shows the explosion object at each entry by the player and ignores other tags.
 */
#include "level/control_explo.h"

#include "host/scene_object.h"
#include "state/nombres.h"

void Control_explo::onTriggerEnter(host::SceneObject& other) {
  if (other.tag != etiqueta::Player) return;
  explosion->show();
}
