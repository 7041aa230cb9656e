#pragma once
#include "host/behaviour.h"
#include "host/ref.h"

/// A chapter-two checkpoint: touching it makes it the one to resume from and shows its fire being lit
/// through a second camera.
class V_Punto : public host::Behaviour {
 public:
  int nivel = 0;  ///< this checkpoint's number, stored into punto
  host::ObjectRef fuego, este, main, camfuego;
  bool pig = false;  ///< touched

  void onStart() override;
  void onFrame() override;
  void onTriggerEnter(host::SceneObject& other) override;

 private:
  float t = 0;
};
