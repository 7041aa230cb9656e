#pragma once
// The current chapter's game-over counter as a number, written once at start.
#include "host/behaviour.h"
#include "host/ref.h"

class puntuaciotxt : public host::Behaviour {
 public:
  host::ObjectRef texto;  ///< a text label

  void onStart() override;
};
