#include "level/muestra_oculta.h"

void Desaparece::onTriggerEnter(host::SceneObject& other) {
  if (other.tag != "Player") return;
  des->hide();
}

void desaparece_Doble::onTriggerEnter(host::SceneObject& other) {
  if (other.tag != "Player") return;
  desa1->hide();
  aparece->show();
  desa2->hide();
}

void aparec_sencillo::onTriggerEnter(host::SceneObject& other) {
  if (other.tag != "Player" && other.tag != "piso") return;
  desaparece->hide();
  aparece->show();
}

void aparece_doble::onTriggerEnter(host::SceneObject& other) {
  if (other.tag != "Player") return;
  desaparece2->hide();
  aparece->show();
  desaparece->hide();
}

void Apare_Doble::onTriggerEnter(host::SceneObject& other) {
  if (other.tag != "Player") return;
  Aparece1->show();
  Aparece2->show();
  Desaparece->hide();
}

void apareceM2::onTriggerEnter(host::SceneObject& other) {
  if (other.tag != "Player") return;
  aparece2->show();
}
