/*
 * Edits the sensitivity `VelV`: the slider starts from it, changes are stored and saved, and the
 * label is rewritten every frame.
 */
#include "ui/sensibilidad.h"

#include "host/scene_object.h"
#include "state/heredable.h"
#include "ui/texto_numero.h"

void sensibilidad::onStart() {
  host::UiSlider& s = intan->ui()->slider;
  s.min = 0;
  s.max = 100;
  s.wholeNumbers = true;
  s.setValue(Heredable::heredable->VelV);
}

void sensibilidad::OnvalueChanged(float value) {
  Heredable::heredable->VelV = value;
  Heredable::heredable->Guardar();
}

void sensibilidad::restard() {
  Heredable::heredable->VelV = 35;
  Heredable::heredable->Guardar();
  // `VelV` already holds 35 here, so a change callback would store the same value again.
  intan->ui()->slider.setValue(Heredable::heredable->VelV);
}

void sensibilidad::onFrame() { texto->ui()->text.text = textoNumero(Heredable::heredable->VelV); }
