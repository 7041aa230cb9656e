#include "level/contador_pn.h"

#include "host/scene_object.h"
#include "state/heredable.h"

void ContadorPn::onTriggerEnter(host::SceneObject& other) {
  if (other.tag != "Player") return;
  Heredable& estado = *Heredable::heredable;
  estado.pn = sum;
  estado.Guardar();
  des->hide();
}
