#pragma once
// The chapter index ("indice"): completed chapters show their button and score; `sip` restarts a
// chapter from its first level.
#include <string>

#include "host/behaviour.h"
#include "host/ref.h"

class C_inidice : public host::Behaviour {
 public:
  host::ObjectRef boton, puntuacion, boton2, puntuacion2;

  /// Loads "WN1"; the argument is ignored.
  void CargaNivel1(std::string Nombre);
  void CargaNivel2();
  void Menu();
  /// Restarts chapter two when the last pause was a chapter-two pause, otherwise chapter one.
  void sip();

  void onStart() override;
};
