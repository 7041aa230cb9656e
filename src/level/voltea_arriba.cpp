/*
 * The player's entry swaps camera and character and zeroes tiempo, so a repeated entry starts the
 * count again; the scheduled step undoes the swap but leaves pasos hidden.
 */
#include "level/voltea_arriba.h"

#include "host/scene_object.h"
#include "level/horario.h"
#include "state/nombres.h"

void volteaarriba::onTriggerEnter(host::SceneObject& other) {
  if (other.tag != etiqueta::Player) return;
  camara1->hide();
  personaje1->hide();
  personaje2->show();
  camara2->show();
  pasos->hide();
  ya = true;
  tiempo = 0;
}

void volteaarriba::onFrame() {
  level::sigueHorario(ya, tiempo, frameTime(), {
      {6.0f, [this] {
         personaje2->hide();
         personaje1->show();
         camara1->show();
         camara2->hide();
         picos->show();
         este->hide();
       }},
  });
}
