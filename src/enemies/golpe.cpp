#include "enemies/golpe.h"

#include "host/host.h"
#include "host/scene_object.h"
#include "state/heredable.h"
#include "state/nombres.h"

void golpe::onStart() {
  Heredable::heredable->cont = 0;
  Heredable::heredable->Guardar();
}

void golpe::onTriggerEnter(host::SceneObject& other) {
  if (other.tag != etiqueta::Enemigo) return;
  // A hit during a hit raises the count without restarting the time shown.
  r = true;
  gm->show();
  cont = Heredable::heredable->cont + 1;
  Heredable::heredable->cont = cont;
  Heredable::heredable->Guardar();
}

void golpe::onFrame() {
  if (!r) return;
  t += frameTime();
  if (t < duracion) return;
  gm->hide();
  t = 0;
  r = false;
  if (cont == 1) bola1->hide();
  if (cont == 2) bola2->hide();
  if (cont == 3) bola3->hide();
  // Hits that came close together must not leave the set piece without its end.
  if (cont >= 2) host().scenes().load(escena::videoF2);
  // The load waits for the end of the frame, so this reaches the save first.
  Heredable::heredable->cero = true;
  Heredable::heredable->Guardar();
}
