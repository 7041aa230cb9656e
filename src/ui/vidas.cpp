/*
 * Draws and saves the life count at scene start, then switches to sprite 8 while `final` holds or
 * lives exceed five.
 */
#include "ui/vidas.h"

#include "host/scene_object.h"
#include "state/heredable.h"

void Vidas::CambioVida(int pos) { indicador_.mostrar(*this, corazones, pos); }

void Vidas::onStart() {
  auto& h = *Heredable::heredable;
  if (h.vidas == 0) v1->show();
  CambioVida(h.vidas);
  h.Guardar();
}

void Vidas::onFrame() {
  auto& h = *Heredable::heredable;
  if (h.final || h.vidas > 5) {
    CambioVida(8);
    v1->hide();
  }
}
