#pragma once
// Asks for a ball chain to start again when an object tagged "BFF" enters, through reinicio<numero>.
#include "host/behaviour.h"
#include "host/ref.h"

class Des_Bol : public host::Behaviour {
 public:
  host::ObjectRef este;
  host::ObjectRef este2;
  int numero = 0;  ///< chain 1 to 9; any other value does nothing

  void onTriggerEnter(host::SceneObject& other) override;
};
