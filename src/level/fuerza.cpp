#include "level/fuerza.h"

#include "host/scene_object.h"
#include "state/heredable.h"

void Fuerza::onTriggerEnter(host::SceneObject& other) {
  if (other.tag != "Player") return;
  Este->hide();
  Heredable& estado = *Heredable::heredable;
  estado.fuerza += 1;
  estado.Guardar();
}
