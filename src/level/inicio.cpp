/*
 * The player's entry swaps main for anima and raises act; onFrame then counts in t and makes the
 * final switch at 8 seconds.
 */
#include "level/inicio.h"

#include "host/scene_object.h"
#include "level/horario.h"
#include "state/nombres.h"

void inicio::onTriggerEnter(host::SceneObject& other) {
  if (other.tag != etiqueta::Player) return;
  main->hide();
  anima->show();
  act = true;  // a second entry does not start the count again
}

// act is not lowered afterwards, so the switch is applied again in each later frame that runs
// this.
void inicio::onFrame() {
  level::sigueHorario(act, t, frameTime(), {
      {8.0f, [this] {
         anima->hide();
         mounstro->show();
         fog->hide();
         aparece22->show();
         controlador->show();
         camara->show();
         este->hide();
       }},
  });
}
