#pragma once
// The chapter-one player controller: the shared controller with a plain ground probe.
#include "player/jugador.h"

class Movimiento1 : public Jugador {
 public:
  Movimiento1() : Jugador({false, "correr", "salto"}) {}

  void onPhysicsStep() override;
};
