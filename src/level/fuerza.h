#pragma once
#include "host/behaviour.h"
#include "host/ref.h"

/// A power pickup: one more step of power charge, without an upper bound.
class Fuerza : public host::Behaviour {
 public:
  host::ObjectRef Este;
  void onTriggerEnter(host::SceneObject& other) override;
};
