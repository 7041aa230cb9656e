#pragma once
// A bare pause toggle: game time only, no panels, no game state.
#include "host/behaviour.h"

class funcioncompra : public host::Behaviour {
 public:
  /// A pause is open; separate from pausa's flag, and likewise kept across scene loads.
  static inline bool jp = false;

  void pausaR();

 private:
  void Pause();
  void Resume();
};
