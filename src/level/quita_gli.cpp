/*
 * onStart reads from the game state whether the effect is already gone and whether the scene is
 * armed. The trigger then starts the scene, and onFrame ends it at 1.5 seconds and saves Qp for
 * later starts.
 */
#include "level/quita_gli.h"

#include "host/scene_object.h"
#include "level/horario.h"
#include "state/heredable.h"
#include "state/nombres.h"

void quitaGli::onStart() {
  const Heredable& estado = *Heredable::heredable;
  if (estado.Qp) {
    quita->hide();
    este->hide();
  }
  if (estado.clock1) act = true;
}

void quitaGli::onTriggerEnter(host::SceneObject& other) {
  if (other.tag != etiqueta::Player || !act) return;
  // A new entry restarts the count: entering again at 1 s makes the scene last 2.5 s in all.
  tiempo = 0;
  camra1->hide();
  camara2->show();
  read = true;
}

void quitaGli::onFrame() {
  level::sigueHorario(read, tiempo, frameTime(), {
      {1.5f, [this] {
         quita->hide();
         camara2->hide();
         camra1->show();
         Heredable& estado = *Heredable::heredable;
         estado.Qp = true;
         estado.Guardar();
         este->hide();
       }},
  });
}
