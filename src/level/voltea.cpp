/*
 * The player's entry swaps camera and character for the staged ones, and onFrame swaps them back
 * after six seconds; pp stays hidden.
 */
#include "level/voltea.h"

#include "host/scene_object.h"
#include "level/horario.h"
#include "state/nombres.h"

void voltea::onTriggerEnter(host::SceneObject& other) {
  if (other.tag != etiqueta::Player) return;
  pp->hide();
  camara1->hide();
  personaje1->hide();
  personaje2->show();
  ojos->show();
  camara2->show();
  ya = true;
  // Each entry starts the count anew, so entering again at 4 s puts the return at 10 s after the
  // first.
  tiempo = 0;
}

void voltea::onFrame() {
  level::sigueHorario(ya, tiempo, frameTime(), {
      {6.0f, [this] {
         personaje2->hide();
         personaje1->show();
         camara1->show();
         camara2->hide();
         ojos->hide();
         este->hide();
       }},
  });
}
