#include "enemies/checabolas.h"

#include "host/host.h"
#include "host/scene_object.h"
#include "state/heredable.h"
#include "state/nombres.h"

void checabolas::onContact3D(host::SceneObject& other) {
  if (other.tag != etiqueta::Enemigo) return;
  if (Heredable::heredable->vidas > 0) {
    Heredable::heredable->vidas -= 1;
    Heredable::heredable->Guardar();
    host().scenes().load(Nivel);
    return;
  }
  // The load waits for the end of the frame, so "WN1" starts from the reset values saved here.
  host().scenes().load(escena::WN1);
  Heredable::heredable->vidas = 5;
  Heredable::heredable->clock = 0;
  Heredable::heredable->clock1 = false;
  Heredable::heredable->clock2 = false;
  Heredable::heredable->clock3 = false;
  Heredable::heredable->clock4 = false;
  Heredable::heredable->poss = 0;
  Heredable::heredable->act = true;
  Heredable::heredable->act2 = false;
  Heredable::heredable->Guardar();
}

void checabolas::CargaNivel(std::string Nombre) { host().scenes().load(Nombre); }
