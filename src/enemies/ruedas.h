#pragma once
// Two behaviours that do nothing in play: nothing ever sets ruedas::r, and camina_M has no hooks.
#include "host/behaviour.h"

class ruedas : public host::Behaviour {
 public:
  void onFrame() override;

 private:
  bool r = false;  ///< turn the wheel; no operation sets it
};

class camina_M : public host::Behaviour {};
