#pragma once
// Holds a reference to a chasing enemy; does nothing else.
#include "enemies/seguimiento.h"
#include "host/behaviour.h"
#include "host/ref.h"

class verifica : public host::Behaviour {
 public:
  host::BehaviourRef<seguimiento> seg;  ///< the chasing enemy (set by the scene)
};
