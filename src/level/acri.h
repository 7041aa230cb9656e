#pragma once
#include "host/behaviour.h"
#include "host/ref.h"

/// A scene of a set length on the second camera with the music switched; cri appears at the end.
class ACRI : public host::Behaviour {
 public:
  host::ObjectRef cri, camara, camara2, personaje, este, pasos, musica2, musica1;
  float t = 0;  ///< length of the scene in seconds

  void onFrame() override;
  void onTriggerEnter(host::SceneObject& other) override;

 private:
  bool cool = false;
  float tiempo = 0;
};
