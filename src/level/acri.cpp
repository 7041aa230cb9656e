/*
 * The player's entry swaps the view and music and starts the clock; onFrame restores the view
 * after t seconds, leaving musica2 on.
 */
#include "level/acri.h"

#include "host/scene_object.h"
#include "level/horario.h"
#include "state/nombres.h"

void ACRI::onTriggerEnter(host::SceneObject& other) {
  if (other.tag != etiqueta::Player) return;
  personaje->hide();
  camara->hide();
  camara2->show();
  pasos->hide();
  musica1->hide();
  musica2->show();
  // Entering again restarts the count.
  tiempo = 0;
  cool = true;
}

void ACRI::onFrame() {
  level::sigueHorario(cool, tiempo, frameTime(), {
      {t, [this] {
         personaje->show();
         camara2->hide();
         camara->show();
         cri->show();
         este->hide();
       }},
  });
}
