#pragma once
// The waits of the patrolling movers (mountros, arañacae, placa): a wait at each end, one second at
// the far point and the scene-set wait back at the start point.

namespace patrulla {

/// With `empieza` the first wait is already over, so the mover leaves in its first frame.
inline void inicio(bool empieza, float& tiempo, float t) {
  if (empieza) tiempo = t;
}

/// Adds this frame's time; true once the wait in force is over.
inline bool esperaCumplida(float& tiempo, float t, float frameTime) {
  tiempo += frameTime;
  return tiempo >= t;
}

/// The wait swap made at each arrival: the one-second wait and the scene-set wait (kept in `m`) take
/// turns. Starting with `direccion` false loses the scene-set wait, as levels built that way expect.
inline void cambioEspera(bool& direccion, float& t, float& m) {
  if (direccion) {
    m = t;
    t = 1;
    direccion = false;
  } else {
    t = m;
    direccion = true;
  }
}

/// Both flags together halt a mover for good.
inline bool detenido(bool prim, bool quieto) { return prim && quieto; }

}  // namespace patrulla
