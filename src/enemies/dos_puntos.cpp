/*
 * Keeps no state of its own: a mover passes in its points, calls inicio before stepping, and calls
 * cambio after a paso that returns true.
 */
#include "enemies/dos_puntos.h"

namespace dos_puntos {

void inicio(const host::ObjectRef& ct, const host::ObjectRef& TB, host::Vec3& A, host::Vec3& B, host::Vec3& next) {
  A = ct->localPosition();
  // Both points are local positions, so ct and TB need matching parent frames for the marker to
  // lie where it is seen.
  B = TB->localPosition();
  next = B;
}

float avanza(host::SceneObject& ct, host::Vec3 next, float distancia) {
  const host::Vec3 p = host::vec::moveTowards(ct.localPosition(), next, distancia);
  ct.setLocalPosition(p);
  // Measured after the move, so an exact landing gives 0, the value seguimiento tests for.
  return (p - next).sqrMagnitude();
}

// Squared distances spare a square root per mover and frame.
bool paso(host::SceneObject& ct, host::Vec3 next, float distancia) {
  return avanza(ct, next, distancia) <= llegada * llegada;
}

void cambio(host::Vec3 A, host::Vec3 B, host::Vec3& next) { next = next == A ? B : A; }

}  // namespace dos_puntos
