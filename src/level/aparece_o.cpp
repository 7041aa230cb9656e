#include "level/aparece_o.h"

#include "host/scene_object.h"
#include "level/horario.h"
#include "state/nombres.h"

void aparece_o::onTriggerEnter(host::SceneObject& other) {
  if (other.tag != etiqueta::Player) return;
  per->hide();
  ojo1->show();
  check = true;  // a second entry does not start the count again
}

void aparece_o::onFrame() {
  // From 7 s on ojo2 is shown and hidden again within each frame, so it ends every frame hidden.
  level::sigueHorario(check, tiempo, frameTime(), {
      {0.0f, [this] { ojo2->show(); }},
      {7.0f, [this] {
         ojo1->hide();
         ojo2->hide();
         tre->hide();
         per->show();
         pata->hide();
       }},
  });
}
