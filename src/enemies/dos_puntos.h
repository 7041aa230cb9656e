#pragma once
// The two-point movement every mover shares: start points taken from the moved object and a marker,
// a step towards the point now steered to, and the swap between the two points.
#include "host/math.h"
#include "host/ref.h"
#include "host/scene_object.h"

namespace dos_puntos {

/// A mover counts as arrived this near its target (units).
inline constexpr float llegada = 0.1f;

/// A <- local position of ct, B <- local position of TB, next <- B: the first leg runs to the marker.
void inicio(const host::ObjectRef& ct, const host::ObjectRef& TB, host::Vec3& A, host::Vec3& B, host::Vec3& next);

/// Moves ct's local position towards `next` by at most `distancia` (landing exactly on it when nearer)
/// and returns the square of the distance still to go.
float avanza(host::SceneObject& ct, host::Vec3 next, float distancia);

/// The step: `avanza`, then true when ct is within `llegada` of `next`.
bool paso(host::SceneObject& ct, host::Vec3 next, float distancia);

/// The target swap: next <- A unless it already equals A, else B.
void cambio(host::Vec3 A, host::Vec3 B, host::Vec3& next);

}  // namespace dos_puntos
