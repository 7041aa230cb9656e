#pragma once
#include "host/behaviour.h"
#include "host/ref.h"

/// A door that opens once enough keys are held; without them a notice shows for 3 s with one
/// vibration per entry.
class abre1 : public host::Behaviour {
 public:
  host::ObjectRef puerta, este, anuncio, act;
  float num = 0;  ///< keys needed

  void onFrame() override;
  void onTriggerEnter(host::SceneObject& other) override;

 private:
  float t = 0;
  bool pig = false;
  bool vibras = false;
};
