#pragma once
// A chain of balls shown one after another as objects tagged "BF" enter; it starts again from ball 0
// when its reinicio<numero> flag is raised.
#include <vector>

#include "host/behaviour.h"
#include "host/ref.h"

class Ac_BF : public host::Behaviour {
 public:
  std::vector<host::ObjectRef> Ball;  ///< the balls; entries 0 to 9 are used
  host::ObjectRef este;               ///< read by nothing
  host::ObjectRef Des;                ///< shown once more than seven balls are out
  int count = 0;                      ///< index of the last ball shown
  int numero = 0;                     ///< chain 1 to 9; any other value never restarts

  void onFrame() override;
  void onTriggerEnter(host::SceneObject& other) override;
};
