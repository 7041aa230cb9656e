/*
 * Each entry by the player hides the pickup, adds one to fuerza and saves the new total.
 */
#include "level/fuerza.h"

#include "host/scene_object.h"
#include "state/heredable.h"
#include "state/nombres.h"

void Fuerza::onTriggerEnter(host::SceneObject& other) {
  if (other.tag != etiqueta::Player) return;
  Este->hide();
  Heredable& estado = *Heredable::heredable;
  estado.fuerza += 1;
  estado.Guardar();
}
