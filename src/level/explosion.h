#pragma once
#include "host/behaviour.h"
#include "host/ref.h"

/// On an explosion object: 0.6 s of its being shown, then the blast and the monster are gone. The count
/// only runs while the object is shown and is never reset.
class explosion : public host::Behaviour {
 public:
  host::ObjectRef explo, mounstro;
  void onFrame() override;

 private:
  float tiempo = 0;
};
