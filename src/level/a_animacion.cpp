/*
 * Entering the trigger records the key, saves, and swaps cameras and characters; onFrame swaps
 * them back after 3.6 s.
 */
#include "level/a_animacion.h"

#include "host/scene_object.h"
#include "level/horario.h"
#include "level/llave_tomada.h"
#include "state/nombres.h"

void A_animacion::onStart() {
  const bool* tomada = level::banderaDeLlave(*Heredable::heredable, llave);
  // A null flag means the number has no key: the objects stay, and the scene plays without
  // recording one.
  if (tomada && *tomada) {
    este->hide();
    esteotro->hide();
  }
}

void A_animacion::onTriggerEnter(host::SceneObject& other) {
  if (other.tag != etiqueta::Player) return;
  Heredable& estado = *Heredable::heredable;
  if (bool* bandera = level::banderaDeLlave(estado, llave)) *bandera = true;
  // Saved before the scene plays, so leaving halfway through keeps the key.
  estado.Guardar();
  animacion();
}

void A_animacion::animacion() {
  camara1->hide();
  ambiente->hide();
  personaje1->hide();
  personaje2->show();
  esteotro->hide();
  camara2->show();
  pasos->hide();
  ya = true;
  tiempo = 0;
}

void A_animacion::onFrame() {
  level::sigueHorario(ya, tiempo, frameTime(), {
      {3.6f, [this] {
         personaje2->hide();
         personaje1->show();
         ambiente->show();
         camara1->show();
         camara2->hide();
         este->hide();
         ya = false;  // the scene ends for good
       }},
  });
}
