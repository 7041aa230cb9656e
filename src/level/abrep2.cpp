#include "level/abrep2.h"

#include "host/scene_object.h"
#include "level/horario.h"
#include "state/heredable.h"

bool& abrep2::puerta() const {
  Heredable& estado = *Heredable::heredable;
  return p ? estado.puerta1 : estado.puerta2;
}

void abrep2::onStart() { ya = puerta(); }

void abrep2::onFrame() {
  if (ya) {
    aparece1->hide();
    return;
  }
  // ya is never set here, so from 1.5 s on every frame switches the cameras away and back and saves.
  level::sigueHorario(vidap < static_cast<float>(Heredable::heredable->clock), tiempo, frameTime(), {
      {0.0f, [this] {
         camara1->hide();
         camara2->show();
       }},
      {0.5f, [this] { aparece1->hide(); }},
      {1.5f, [this] {
         camara1->show();
         camara2->hide();
         puerta() = true;
         Heredable::heredable->Guardar();
       }},
  });
}
