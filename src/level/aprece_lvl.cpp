/*
 * Plays the four-object reveal while the saved act flag is set and at least two keys are held.
 */
#include "level/aprece_lvl.h"

#include "host/host.h"
#include "level/horario.h"
#include "level/revelado.h"
#include "state/heredable.h"

void apreceLVL::onFrame() {
  Heredable& estado = *Heredable::heredable;
  ya = estado.act;
  if (!estado.act) {
    // Played before: the four objects stay.
    aparece1->show();
    aparece2->show();
    aparece3->show();
    aparece4->show();
  }
  host().log().info(estado.act ? "true" : "false");
  if (!level::avanza(ya && estado.clock >= 2, tiempo, frameTime())) return;
  level::revelaCuatro(tiempo, camara1, camara2, aparece1, aparece2, aparece3, aparece4);
  level::aplica(tiempo, {
      {4.2f, [&] {
         // Ends the scene: the next frame finds act false, stops the clock and just shows the
         // objects.
         estado.act = false;
         estado.act2 = true;
         estado.Guardar();
       }},
  });
}
