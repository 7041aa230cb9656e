#pragma once
// The level pause toggle: swaps the pause panel for the in-game controls and freezes game time.
#include "host/behaviour.h"
#include "host/ref.h"

class pausa : public host::Behaviour {
 public:
  /// A pause is open. One flag for every instance, kept for the whole run of the app: scene loads do
  /// not clear it.
  static inline bool jp = false;

  host::ObjectRef canpausa;  ///< the pause panel
  host::ObjectRef can;       ///< the in-game controls

  void pausaR();
  /// As pausaR, and a pause opened here belongs to chapter two (NR2), which the chapter restart reads.
  void pausaR2();
  /// Leaves the pause to the main menu.
  void CargaNivel();

 private:
  void Pause();
  void Resume();
};
