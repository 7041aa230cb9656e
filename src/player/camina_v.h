#pragma once
// The chapter-two player controller: the shared controller plus flight. In the air the ground
// controls give way to an airborne indicator and tilting the device steers; a level may switch on a
// flap mode, and tutorial levels show hints in the air and never run out of lives.
#include "host/ref.h"
#include "player/jugador.h"

class caminaV : public Jugador {
 public:
  caminaV() : Jugador({true, "camina", "vuela"}) {}

  float speed = 0;  ///< tilt steering speed, copied from VelV at start
  host::ObjectRef f1, f2, bp;  ///< ground controls, hidden in the air
  host::ObjectRef bt;          ///< airborne indicator, from the second airborne step on
  host::ObjectRef tuto1, tuto2;  ///< flight hints of a tutorial level
  bool tutorial = false;  ///< seven lives at every creation, hints in the air
  bool vuela = false;     ///< flap mode
  float pv = 0;           ///< upward speed of a flap, units/s
  bool boxvuela = false;  ///< the previous physics step was airborne
  float x1 = 0, y1 = 0;   ///< x before and after the last tilt move

  void onCreate() override;
  void onStart() override;
  void onPhysicsStep() override;

 protected:
  void pedirSalto() override;
  void alDisparar() override;

 private:
  void enTierra();
  void enElAire();
};
