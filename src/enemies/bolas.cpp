#include "enemies/bolas.h"

#include "enemies/dos_puntos.h"
#include "host/scene_object.h"

host::BehaviourRef<bolas> bolas::plataforma;

void bolas::onStart() { dos_puntos::inicio(ct, TB, A, B, next); }

void bolas::onFrame() {
  speed = velocidad;
  movimiento();
}

void bolas::movimiento() {
  if (dos_puntos::paso(*ct, next, speed * frameTime())) cambio();
}

void bolas::cambio() {
  // next never changes: every run goes from ct2 towards B again.
  ct->setLocalPosition(ct2->localPosition());
  if (final) este->hide();
}
