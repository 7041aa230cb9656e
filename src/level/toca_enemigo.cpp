#include "level/toca_enemigo.h"

#include "host/scene_object.h"
#include "level/horario.h"
#include "state/nombres.h"

void tocaenemigo::onTriggerEnter(host::SceneObject& other) {
  if (other.tag != etiqueta::Enemigo) return;
  explosion->show();
  ya = true;  // later touches do not start the count again
}

void tocaenemigo::onFrame() {
  level::sigueHorario(ya, tiempo, frameTime(), {
      {0.5f, [this] { desaparece->hide(); }},
  });
}
