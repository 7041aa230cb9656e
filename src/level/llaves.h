#pragma once
#include "host/behaviour.h"
#include "host/ref.h"

/// One of the six numbered keys. Taking it records the key; a taken key stays out of the level, also
/// when the level is loaded again.
class llaves : public host::Behaviour {
 public:
  int llave = 0;         ///< key number, 1 to 6
  host::ObjectRef lla;   ///< the key itself
  host::ObjectRef des1;  ///< goes with keys 1 to 3
  host::ObjectRef des2;  ///< goes with keys 1 to 3

  void onFrame() override;
  void onTriggerEnter(host::SceneObject& other) override;
};
