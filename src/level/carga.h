#pragma once
#include <string>

#include "host/behaviour.h"

/// After 2 seconds, loads the chapter-two entry while chapter two is played, else its own scene.
class carga : public host::Behaviour {
 public:
  std::string Nivel;

  void onFrame() override;
  void CargaNivel(std::string Nombre);

 private:
  float tiempo = 0;
};
