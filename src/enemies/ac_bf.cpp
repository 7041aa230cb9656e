/*
 * Polls the chain's restart flag every frame and shows the next ball on each "BF" entry; both
 * paths share `count`.
 */
#include "enemies/ac_bf.h"

#include "enemies/partes.h"
#include "enemies/reinicio.h"
#include "host/scene_object.h"
#include "state/heredable.h"
#include "state/nombres.h"

void Ac_BF::onFrame() {
  bool* bandera = reinicio::bandera(numero);
  if (!bandera || !*bandera) return;
  *bandera = false;
  Heredable::heredable->Guardar();
  count = 0;
  partes::elemento(Ball, 0).show();
}

void Ac_BF::onTriggerEnter(host::SceneObject& other) {
  if (other.tag != etiqueta::BF) return;
  // Tested before the increment: an entry that finds count at 7 shows Des and then ball 8.
  if (count > 6)
    Des->show();
  else
    Des->hide();
  if (count <= 8) {
    count += 1;
    partes::elemento(Ball, count).show();
  }
}
