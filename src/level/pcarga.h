#pragma once
#include <string>

#include "host/behaviour.h"

/// After 2 seconds, loads the chapter-two scene of the last checkpoint reached.
class Pcarga : public host::Behaviour {
 public:
  void onFrame() override;
  void CargaNivel(std::string Nombre);

 private:
  float tiempo = 0;
};
