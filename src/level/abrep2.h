#pragma once
#include "host/behaviour.h"
#include "host/ref.h"

/// A door opened in view of the second camera once more keys are held than vidap; recorded in the
/// game state so that it stays open.
class abrep2 : public host::Behaviour {
 public:
  host::ObjectRef aparece1, camara1, camara2;
  float vidap = 0;  ///< keys to exceed
  bool p = false;   ///< which door: puerta1 when true, puerta2 when false

  void onStart() override;
  void onFrame() override;

 private:
  bool& puerta() const;

  float tiempo = 0;
  bool ya = false;
};
