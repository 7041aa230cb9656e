#pragma once
#include "host/behaviour.h"
#include "host/ref.h"

/// Six seconds on the second camera with a staged character; the spikes appear at the end.
class volteaarriba : public host::Behaviour {
 public:
  host::ObjectRef camara1, camara2, personaje1, personaje2, este, picos, pasos;

  void onFrame() override;
  void onTriggerEnter(host::SceneObject& other) override;

 private:
  float tiempo = 0;
  bool ya = false;
};
