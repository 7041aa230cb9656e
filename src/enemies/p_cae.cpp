/*
 * Drives rest, warning and leg from one timer, tiempo, which arrival sets back to zero. color
 * tells the falling leg from the return and picks the animation flags; contacts only attach and
 * release the character.
 */
#include "enemies/p_cae.h"

#include "enemies/carga.h"
#include "enemies/dos_puntos.h"
#include "enemies/partes.h"
#include "host/scene_object.h"

void P_cae::onStart() { dos_puntos::inicio(ct, TB, A, B, next); }

void P_cae::onFrame() {
  tiempo += frameTime();
  // With t at 2.3 or less this warning is overwritten in the same frame, so no warning precedes
  // the fall.
  if (tiempo >= aviso) partes::banderas(object(), {{"quieto", !color}, {"cae", color}, {"callendo", false}});
  if (tiempo >= t) {
    // In a frame where both tests pass these flags are the ones that stand.
    if (color)
      partes::banderas(object(), {{"callendo", true}, {"quieto", false}, {"cae", false}});
    else
      partes::banderas(object(), {{"quieto", true}, {"cae", false}, {"callendo", false}});
    movimiento();
  }
}

void P_cae::onContact(host::SceneObject& other) { carga::toma(*ct, other); }

void P_cae::onContactEnd(host::SceneObject& other) { carga::suelta(other); }

void P_cae::movimiento() {
  if (!dos_puntos::paso(*ct, next, speed * frameTime())) return;
  // Replaces the falling flag set earlier in this frame, so the platform rests as soon as it
  // arrives.
  partes::banderas(object(), {{"quieto", true}, {"cae", false}, {"callendo", false}});
  cambio();
  tiempo = 0;
}

void P_cae::cambio() {
  dos_puntos::cambio(A, B, next);
  color = !color;
}
