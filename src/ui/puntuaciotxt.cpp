/*
 * Writes the counter of the chapter selected by `C2` into a label.
 */
#include "ui/puntuaciotxt.h"

#include "host/scene_object.h"
#include "state/heredable.h"
#include "ui/texto_numero.h"

void puntuaciotxt::onStart() {
  auto& h = *Heredable::heredable;
  texto->ui()->text.text = textoNumero(h.C2 ? h.puntuacion2 : h.puntuacion1);
}
