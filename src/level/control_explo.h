#pragma once
#include "host/behaviour.h"
#include "host/ref.h"

/// Sets off an explosion when the player arrives.
class Control_explo : public host::Behaviour {
 public:
  host::ObjectRef explosion;
  void onTriggerEnter(host::SceneObject& other) override;
};

/// Placed in levels but does nothing.
class controlexplo : public host::Behaviour {};
