#pragma once
#include "host/behaviour.h"
#include "host/ref.h"

/// Eight seconds of the opening animation in place of the play camera; then the monster and the level's
/// own camera take over.
class inicio : public host::Behaviour {
 public:
  host::ObjectRef anima, este, mounstro, camara, main, aparece22, controlador, fog;
  bool act = false;
  float t = 0;

  void onFrame() override;
  void onTriggerEnter(host::SceneObject& other) override;
};
