/*
 * An enemy's entry starts the clock, and onFrame passes the running time to the shared reveal.
 */
#include "level/aparece_parte2.h"

#include "host/scene_object.h"
#include "level/horario.h"
#include "level/revelado.h"
#include "state/nombres.h"

void apareceparte2::onTriggerEnter(host::SceneObject& other) {
  if (other.tag != etiqueta::Enemigo) return;
  explosion->show();
  desaparece->hide();
  ya = true;
  // Another enemy entering restarts the reveal from zero.
  tiempo = 0;
}

void apareceparte2::onFrame() {
  if (level::avanza(ya, tiempo, frameTime()))
    level::revelaCuatro(tiempo, camara1, camara2, aparece1, aparece2, aparece3, aparece4);
}
