#include "enemies/dos_puntos.h"

namespace dos_puntos {

void inicio(const host::ObjectRef& ct, const host::ObjectRef& TB, host::Vec3& A, host::Vec3& B, host::Vec3& next) {
  A = ct->localPosition();
  B = TB->localPosition();
  next = B;
}

float avanza(host::SceneObject& ct, host::Vec3 next, float distancia) {
  ct.setLocalPosition(host::vec::moveTowards(ct.localPosition(), next, distancia));
  return host::vec::distance(ct.localPosition(), next);
}

bool paso(host::SceneObject& ct, host::Vec3 next, float distancia) { return avanza(ct, next, distancia) <= llegada; }

void cambio(host::Vec3 A, host::Vec3 B, host::Vec3& next) { next = next == A ? B : A; }

}  // namespace dos_puntos
