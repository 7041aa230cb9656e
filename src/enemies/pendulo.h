#pragma once
// A swing driven by the physics engine; each frame it tops the swing up when it passes a mark.
#include "host/behaviour.h"
#include "host/physics.h"

class pendulo : public host::Behaviour {
 public:
  host::Body2D* cuerpo = nullptr;  ///< the object's own 2D body, set at start
  float izquierda = 0;  ///< mark of the second push, in units of the rotation's z component
  float derecha = 0;    ///< mark of the right-hand push, in units of the rotation's z component (-1 to 1)
  float velocidad = 0;  ///< start and top-up angular velocity, degrees per second, counter-clockwise positive

  void onStart() override;
  void onFrame() override;
  /// Pushes a swing that passes a mark while turning too slowly back up to velocidad.
  void empuje();
};
