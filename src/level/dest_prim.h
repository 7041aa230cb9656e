#pragma once
#include "host/behaviour.h"
#include "host/ref.h"

/// Takes the power arrows away whenever the power charge is empty; it never brings them back.
class DESTprim : public host::Behaviour {
 public:
  host::ObjectRef desFlechas;
  void onFrame() override;
};
