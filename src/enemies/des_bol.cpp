/*
 * Raises and saves a chain's restart flag on a "BFF" entry, then hides two objects.
 */
#include "enemies/des_bol.h"

#include "enemies/reinicio.h"
#include "host/scene_object.h"
#include "state/heredable.h"
#include "state/nombres.h"

void Des_Bol::onTriggerEnter(host::SceneObject& other) {
  if (other.tag != etiqueta::BFF) return;
  bool* bandera = reinicio::bandera(numero);
  // Without a flag for numero, nothing is saved or hidden.
  if (!bandera) return;
  *bandera = true;
  Heredable::heredable->Guardar();
  este2->hide();
  este->hide();
}
