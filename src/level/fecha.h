#pragma once
// The chapter-end timers: after a set time they mark their chapter as reached, make its first scene the
// one to resume from, save and load a set scene.
#include <string>

#include "host/behaviour.h"

/// Chapter one reached.
class Fecha : public host::Behaviour {
 public:
  std::string Nivel;
  float t = 0;  ///< delay in seconds

  void onFrame() override;
  void CargaNivel(std::string Nombre);

 private:
  float tiempo = 0;
};

/// Chapter two reached.
class Fecha2 : public host::Behaviour {
 public:
  std::string Nivel;
  float t = 0;  ///< delay in seconds

  void onFrame() override;
  void CargaNivel(std::string Nombre);

 private:
  float tiempo = 0;
};
