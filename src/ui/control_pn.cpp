/*
 * Shows or hides a level's objects by the stage in `pn`, and sets and saves `final` to match.
 * onStart repeats the `final` step for stages 0 and 1 only; a `pn` outside 0 to 2 changes nothing.
 */
#include "ui/control_pn.h"

#include "host/scene_object.h"
#include "state/heredable.h"

void ControlPN::onCreate() {
  auto& h = *Heredable::heredable;
  if (h.pn == 0) {
    primero->show();
    segundo->show();
    h.final = true;
    h.Guardar();
  } else if (h.pn == 1) {
    h.final = false;
    h.Guardar();
    segundo->hide();
    primero->show();
    c1->hide();
    mue->show();
    pw2->hide();
    pw1->show();
  } else if (h.pn == 2) {
    c2->hide();
    primero->hide();
    segundo->hide();
    este->hide();
    pw2->hide();
    pw1->show();
    qui->hide();
    h.final = false;
    h.Guardar();
  }
}

void ControlPN::onStart() {
  auto& h = *Heredable::heredable;
  if (h.pn == 0) {
    h.final = true;
    h.Guardar();
  } else if (h.pn == 1) {
    h.final = false;
    h.Guardar();
  }
}
