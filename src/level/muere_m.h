#pragma once
#include "host/behaviour.h"
#include "host/ref.h"

/// A monster's hit area: only the player's power removes the monster.
class muereM : public host::Behaviour {
 public:
  host::ObjectRef este;
  void onTriggerEnter(host::SceneObject& other) override;
};
