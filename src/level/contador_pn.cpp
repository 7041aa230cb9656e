/*
 * The player's entry overwrites pn with sum rather than adding to it, saves, and hides des.
 */
#include "level/contador_pn.h"

#include "host/scene_object.h"
#include "state/heredable.h"
#include "state/nombres.h"

void ContadorPn::onTriggerEnter(host::SceneObject& other) {
  if (other.tag != etiqueta::Player) return;
  Heredable& estado = *Heredable::heredable;
  estado.pn = sum;
  estado.Guardar();
  des->hide();
}
