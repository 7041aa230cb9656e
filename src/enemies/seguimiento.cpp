#include "enemies/seguimiento.h"

#include "enemies/dos_puntos.h"
#include "enemies/partes.h"
#include "host/scene_object.h"

void seguimiento::onStart() { dos_puntos::inicio(ct, TB, A, B, next); }

void seguimiento::onFrame() {
  A = ct->localPosition();
  B = TB->localPosition();
  vista();
  tiempo += frameTime();
  if (tiempo >= preparacion) {
    if (desaparece) des->hide();
    vista();
    partes::banderas(object(), {{"explota", true}, {"quieto", false}, {"corriendo", false}});
    // Only the target's x counts: the enemy keeps its own height and depth.
    next = {B.x, A.y, A.z};
  }
  if (tiempo >= t) {
    vista();
    rueda1->rotateEuler(0, 0, road);
    rueda2->rotateEuler(0, 0, road);
    partes::banderas(object(), {{"explota", false}, {"quieto", false}, {"corriendo", true}});
    movimiento();
  }
}

void seguimiento::movimiento() {
  vista();
  if (dos_puntos::avanza(*ct, next, speed * frameTime()) != 0) return;
  vista();
  partes::banderas(object(), {{"explota", false}, {"quieto", true}, {"corriendo", false}});
  tiempo = 0;
}

void seguimiento::vista() {
  host::SpriteRenderer& s = partes::sprite(object());
  // A target level with the enemy counts as on the right.
  if (B.x - A.x < 0) {
    s.flipX = false;
    road = -30;
  } else {
    road = 30;
    s.flipX = true;
  }
}
