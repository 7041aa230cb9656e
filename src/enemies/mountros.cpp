/*
 * Waits, steps ct towards next and, on arrival, swaps target and wait and mirrors the sprite of
 * mounstro, which may be another object than ct.
 */
#include "enemies/mountros.h"

#include "enemies/dos_puntos.h"
#include "enemies/partes.h"
#include "enemies/patrulla.h"
#include "host/scene_object.h"

void mountros::onStart() {
  dos_puntos::inicio(ct, TB, A, B, next);
  patrulla::inicio(empieza, tiempo, t);
}

void mountros::onFrame() {
  if (!patrulla::esperaCumplida(tiempo, t, frameTime())) return;
  // The wait is counted even while halted, so clearing a flag later lets the mover go on without a
  // fresh wait.
  if (!patrulla::detenido(prim, quieto)) movimiento();
}

void mountros::movimiento() {
  if (!dos_puntos::paso(*ct, next, speed * frameTime())) return;
  cont += 1;
  cambio();
  host::SpriteRenderer& s = partes::sprite(*mounstro);
  const bool estaba = s.flipX;
  s.flipX = !estaba;
  tiempo = 0;
  // chec gets the mirroring from before the turn, the opposite of the new flipX.
  chec = estaba;
}

void mountros::cambio() {
  dos_puntos::cambio(A, B, next);
  patrulla::cambioEspera(direccion, t, m);
}
