#pragma once
// The continue screen's yes and no buttons.
#include <string>

#include "host/behaviour.h"

class ControladorVidas : public host::Behaviour {
 public:
  /// Loads "compras"; the game state is left alone.
  void si();
  /// Declines the continue: a game over.
  void no();
  void CargaNivel(std::string Nombre);
};
