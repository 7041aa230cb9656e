#include "enemies/carga.h"

namespace carga {

void toma(host::SceneObject& ct, host::SceneObject& otro) {
  if (otro.tag == "Player") otro.setParent(&ct);
}

void suelta(host::SceneObject& otro) { otro.detach(); }

}  // namespace carga
