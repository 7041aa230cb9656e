#pragma once
#include "host/behaviour.h"
#include "host/ref.h"

/// A 3.6 s scene tied to a numbered key: it records the key and is gone once the key is held.
class A_animacion : public host::Behaviour {
 public:
  host::ObjectRef camara1, camara2, personaje1, personaje2, este, esteotro, pasos, ambiente;
  int llave = 0;  ///< key number, 1 to 6

  void onStart() override;
  void onFrame() override;
  void onTriggerEnter(host::SceneObject& other) override;

 private:
  void animacion();

  float tiempo = 0;
  bool ya = false;
};
