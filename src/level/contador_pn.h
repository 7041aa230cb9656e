#pragma once
#include "host/behaviour.h"
#include "host/ref.h"

/// A progress mark: passing it replaces the level's mark pn by its own value.
class ContadorPn : public host::Behaviour {
 public:
  host::ObjectRef des;
  float sum = 0;
  void onTriggerEnter(host::SceneObject& other) override;
};
