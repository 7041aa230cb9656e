/*
 * Each handler checks the tag of what entered, then shows or hides its own fixed objects at once,
 * with no timer.
 */
#include "level/muestra_oculta.h"

#include "state/nombres.h"

void Desaparece::onTriggerEnter(host::SceneObject& other) {
  if (other.tag != etiqueta::Player) return;
  des->hide();
}

// An object given as both aparece and desa2 ends hidden, because desa2 comes last.
void desaparece_Doble::onTriggerEnter(host::SceneObject& other) {
  if (other.tag != etiqueta::Player) return;
  desa1->hide();
  aparece->show();
  desa2->hide();
}

// Here the showing comes last, so an object given to both fields ends shown.
void aparec_sencillo::onTriggerEnter(host::SceneObject& other) {
  if (other.tag != etiqueta::Player && other.tag != etiqueta::piso) return;
  desaparece->hide();
  aparece->show();
}

// aparece sits between the two hides: shared with desaparece2 it ends shown, shared with
// desaparece it ends hidden.
void aparece_doble::onTriggerEnter(host::SceneObject& other) {
  if (other.tag != etiqueta::Player) return;
  desaparece2->hide();
  aparece->show();
  desaparece->hide();
}

void Apare_Doble::onTriggerEnter(host::SceneObject& other) {
  if (other.tag != etiqueta::Player) return;
  Aparece1->show();
  Aparece2->show();
  Desaparece->hide();
}

void apareceM2::onTriggerEnter(host::SceneObject& other) {
  if (other.tag != etiqueta::Player) return;
  aparece2->show();
}
