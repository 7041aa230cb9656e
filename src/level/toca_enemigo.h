#pragma once
#include "host/behaviour.h"
#include "host/ref.h"

/// An enemy touching it sets off an explosion; half a second after the first touch an object goes.
class tocaenemigo : public host::Behaviour {
 public:
  host::ObjectRef desaparece, explosion;

  void onFrame() override;
  void onTriggerEnter(host::SceneObject& other) override;

 private:
  float tiempo = 0;
  bool ya = false;
};
