#pragma once
#include "host/behaviour.h"
#include "host/ref.h"

/// A footstep whenever a floor enters its trigger area.
class pasos : public host::Behaviour {
 public:
  host::ObjectRef camina;  ///< carries the footstep sound
  void onTriggerEnter(host::SceneObject& other) override;
};
