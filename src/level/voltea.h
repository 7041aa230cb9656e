#pragma once
#include "host/behaviour.h"
#include "host/ref.h"

/// Six seconds on the second camera with a staged character and the eyes shown.
class voltea : public host::Behaviour {
 public:
  host::ObjectRef camara1, camara2, personaje1, personaje2, este, ojos, pp;

  void onFrame() override;
  void onTriggerEnter(host::SceneObject& other) override;

 private:
  float tiempo = 0;
  bool ya = false;
};
