#include "level/llaves.h"

#include "host/scene_object.h"
#include "level/llave_tomada.h"
#include "state/nombres.h"

void llaves::onFrame() {
  const bool* tomada = level::banderaDeLlave(*Heredable::heredable, llave);
  if (!tomada || !*tomada) return;
  lla->hide();
  // Keys 4 to 6 leave their companions alone. Keys 5 and 6 hide like key 4 so that a taken key cannot
  // be walked into again and counted twice.
  if (llave <= 3) {
    des1->hide();
    des2->hide();
  }
}

void llaves::onTriggerEnter(host::SceneObject& other) {
  if (other.tag != etiqueta::Player) return;
  Heredable& estado = *Heredable::heredable;
  if (bool* bandera = level::banderaDeLlave(estado, llave)) *bandera = true;
  estado.Guardar();
}
