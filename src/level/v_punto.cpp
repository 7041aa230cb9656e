/*
 * A touch saves the checkpoint's number at once and raises pig; onFrame then shows the fire at 1.4
 * s and returns to main at 2.4 s.
 */
#include "level/v_punto.h"

#include "host/scene_object.h"
#include "level/horario.h"
#include "state/heredable.h"
#include "state/nombres.h"

void V_Punto::onStart() {
  // The checkpoint last reached is already lit and cannot be touched again.
  if (nivel == Heredable::heredable->punto) {
    fuego->show();
    este->hide();
  }
}

void V_Punto::onTriggerEnter(host::SceneObject& other) {
  if (other.tag != etiqueta::Player) return;
  Heredable& estado = *Heredable::heredable;
  estado.punto = nivel;
  estado.Guardar();
  // Neither pig nor the timer is reset on a new touch: one at 2 s leaves only 0.4 s on camfuego.
  pig = true;
  main->hide();
  camfuego->show();
}

void V_Punto::onFrame() {
  level::sigueHorario(pig, t, frameTime(), {
      {1.4f, [this] { fuego->show(); }},
      {2.4f, [this] {
         camfuego->hide();
         main->show();
         este->hide();
       }},
  });
}
