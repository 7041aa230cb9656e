#pragma once
#include "host/behaviour.h"
#include "host/ref.h"

/// A one-time scene on the second camera that removes the full-screen glitch effect for good. It is armed
/// only when key 1 is already held as the level loads.
class quitaGli : public host::Behaviour {
 public:
  host::ObjectRef quita, este, camra1, camara2;
  bool read = false;
  float tiempo = 0;

  void onStart() override;
  void onFrame() override;
  void onTriggerEnter(host::SceneObject& other) override;

 private:
  bool act = false;
};
