/*
 * Steps an object towards `next` once its wait has passed; each arrival is counted, changes the
 * target and starts the wait again.
 */
#include "enemies/arana_cae.h"

#include "enemies/dos_puntos.h"
#include "enemies/patrulla.h"
#include "host/scene_object.h"

void arañacae::onStart() {
  dos_puntos::inicio(ct, TB, A, B, next);
  patrulla::inicio(empieza, tiempo, t);
}

void arañacae::onFrame() {
  if (!patrulla::esperaCumplida(tiempo, t, frameTime())) return;
  if (!patrulla::detenido(prim, quieto)) movimiento();
  // Checked after the step, so the third arrival halts in its own frame.
  if (cont == 3) prim = true;
}

void arañacae::movimiento() {
  if (!dos_puntos::paso(*ct, next, speed * frameTime())) return;
  cont += 1;
  cambio();
  // With araña set, the first arrival already raises both halt flags, without waiting for cont to
  // reach 3.
  if (araña) {
    quieto = true;
    prim = true;
  }
  tiempo = 0;
}

void arañacae::cambio() {
  dos_puntos::cambio(A, B, next);
  patrulla::cambioEspera(direccion, t, m);
}
