#include "state/register.h"

#include "state/heredable.h"
#include "state/nombres.h"

void registerStateClasses(host::Registry& registry) {
  for (const char* n : escena::todas) registry.codeScene(n);
  for (const char* t : etiqueta::todas) registry.codeTag(t);
  // rutaArchivo is derived at creation and never set by a scene, so it is not listed; nor is Guardar,
  // which code calls and no scene binds.
  registry.add<Heredable>("Heredable")
      .createFirst()
      .gameState()
      .field("final", &Heredable::final)
      .field("Qp", &Heredable::Qp)
      .field("pn", &Heredable::pn)
      .field("poss", &Heredable::poss)
      .field("fuerza", &Heredable::fuerza)
      .field("vidas", &Heredable::vidas)
      .field("clock", &Heredable::clock)
      .field("clock1", &Heredable::clock1)
      .field("clock2", &Heredable::clock2)
      .field("clock3", &Heredable::clock3)
      .field("clock4", &Heredable::clock4)
      .field("clock5", &Heredable::clock5)
      .field("clock6", &Heredable::clock6)
      .field("act", &Heredable::act)
      .field("act2", &Heredable::act2)
      .field("m", &Heredable::m)
      .scene("Gnivel", &Heredable::Gnivel)
      .field("video", &Heredable::video)
      .field("VelV", &Heredable::VelV)
      .field("anuncios", &Heredable::anuncios)
      .field("puerta1", &Heredable::puerta1)
      .field("puerta2", &Heredable::puerta2)
      .field("puntuacion1", &Heredable::puntuacion1)
      .field("puntuacion2", &Heredable::puntuacion2)
      .field("puntuacion3", &Heredable::puntuacion3)
      .field("puntuacion4", &Heredable::puntuacion4)
      .field("puntuacion5", &Heredable::puntuacion5)
      .field("puntuacion6", &Heredable::puntuacion6)
      .field("puntuacion7", &Heredable::puntuacion7)
      .field("puntuacion8", &Heredable::puntuacion8)
      .field("nm", &Heredable::nm)
      .field("T1", &Heredable::T1)
      .field("C2", &Heredable::C2)
      .field("reinicio1", &Heredable::reinicio1)
      .field("reinicio2", &Heredable::reinicio2)
      .field("reinicio3", &Heredable::reinicio3)
      .field("reinicio4", &Heredable::reinicio4)
      .field("reinicio5", &Heredable::reinicio5)
      .field("reinicio6", &Heredable::reinicio6)
      .field("reinicio7", &Heredable::reinicio7)
      .field("reinicio8", &Heredable::reinicio8)
      .field("reinicio9", &Heredable::reinicio9)
      .field("cero", &Heredable::cero)
      .field("T2", &Heredable::T2)
      .field("NR2", &Heredable::NR2)
      .field("p2", &Heredable::p2)
      .field("primera", &Heredable::primera)
      .field("punto", &Heredable::punto)
      .field("cont", &Heredable::cont)
      .field("sonido", &Heredable::sonido);
}
