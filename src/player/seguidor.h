#pragma once
// Followers that trail the character at depth -10, lagging more the faster it moves. Camara and Sigue
// differ only in their default rate.
#include "host/behaviour.h"
#include "host/math.h"
#include "host/ref.h"

class Seguidor : public host::Behaviour {
 public:
  host::ObjectRef personaje;  ///< the object followed
  float r;                    ///< each step covers r x step time of the remaining distance
  float k = 0;                ///< height subtracted from the follower's y on every step

  void onPhysicsStep() override;

 protected:
  explicit Seguidor(float rate) : r(rate) {}

 private:
  host::Vec3 p;  ///< the interpolated point of the last step
};

/// A level's camera.
class Camara : public Seguidor {
 public:
  Camara() : Seguidor(1) {}
};

/// Needs its rate from the scene to move towards the target at all.
class Sigue : public Seguidor {
 public:
  Sigue() : Seguidor(0) {}
};
