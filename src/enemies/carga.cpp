/*
 * Carrying works through parenting: a child of `ct` follows its movement until detached.
 */
#include "enemies/carga.h"

#include "state/nombres.h"

namespace carga {

void toma(host::SceneObject& ct, host::SceneObject& otro) {
  if (otro.tag == etiqueta::Player) otro.setParent(&ct);
}

void suelta(host::SceneObject& otro) { otro.detach(); }

}  // namespace carga
