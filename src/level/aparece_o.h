#pragma once
#include "host/behaviour.h"
#include "host/ref.h"

/// Eyes shown for 7 s in place of per.
class aparece_o : public host::Behaviour {
 public:
  host::ObjectRef ojo1, ojo2, tre, per, pata;
  bool check = false;

  void onFrame() override;
  void onTriggerEnter(host::SceneObject& other) override;

 private:
  float tiempo = 0;
};
