#pragma once
#include "host/behaviour.h"
#include "host/ref.h"

/// An enemy reaching it sets off an explosion and then the four-object reveal.
class apareceparte2 : public host::Behaviour {
 public:
  host::ObjectRef aparece1, aparece2, aparece3, aparece4, explosion, camara1, camara2, desaparece;

  void onFrame() override;
  void onTriggerEnter(host::SceneObject& other) override;

 private:
  float tiempo = 0;
  bool ya = false;
};
