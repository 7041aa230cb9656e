#pragma once
// Arranges a staged level's objects by its progress mark `pn` when the level loads.
#include "host/behaviour.h"
#include "host/ref.h"

class ControlPN : public host::Behaviour {
 public:
  host::ObjectRef primero, segundo, este, c1, c2, pw1, pw2, mue, qui;

  void onCreate() override;
  void onStart() override;
};
