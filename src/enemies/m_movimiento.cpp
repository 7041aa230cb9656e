/*
 * Counts time since the last arrival and, once t is reached, spins the wheels and steps ct in each
 * frame. Arrival swaps the target, mirrors the sprite and zeroes tiempo, which starts the next
 * wait.
 */
#include "enemies/m_movimiento.h"

#include "enemies/dos_puntos.h"
#include "enemies/partes.h"
#include "host/scene_object.h"
#include "state/nombres.h"

void M_movimiento::onStart() { dos_puntos::inicio(ct, TB, A, B, next); }

void M_movimiento::onFrame() {
  tiempo += frameTime();
  if (tiempo < t) return;
  for (const host::ObjectRef* rueda : {&rueda1, &rueda2, &rue1, &rue2}) (*rueda)->rotateEuler(0, 0, road);
  movimiento();
}

void M_movimiento::onTriggerEnter(host::SceneObject& other) {
  if (other.tag == etiqueta::poder) este->hide();
}

void M_movimiento::movimiento() {
  if (!dos_puntos::paso(*ct, next, speed * frameTime())) return;
  cambio();
  gira();
  tiempo = 0;
}

void M_movimiento::cambio() {
  dos_puntos::cambio(A, B, next);
  if (doble) {
    // va starts false, so the first arrival, at B, picks speed2 for the way back and the next
    // picks speed3.
    speed = va ? speed3 : speed2;
    va = !va;
  }
}

void M_movimiento::gira() {
  host::SpriteRenderer& s = partes::sprite(object());
  if (s.flipX) {
    s.flipX = false;
    R1->show();
    R2->hide();
    // The sign changes with the mirroring so that the wheels turn the other way on the next leg.
    road = -30;
  } else {
    s.flipX = true;
    R1->hide();
    R2->show();
    road = 30;
  }
}
