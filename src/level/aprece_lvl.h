#pragma once
#include "host/behaviour.h"
#include "host/ref.h"

/// The reveal played once more than one key is held: four objects appear in view of the second
/// camera, and the game state records that it has been played.
class apreceLVL : public host::Behaviour {
 public:
  host::ObjectRef aparece1, aparece2, aparece3, aparece4, camara1, camara2;

  void onFrame() override;

 private:
  float tiempo = 0;
  bool ya = false;
};
