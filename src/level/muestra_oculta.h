#pragma once
// Trigger areas that show and hide scenery as the player passes. They keep no state: every entry runs
// the steps again, in the order written, so when one object is given to two fields the last step wins.
#include "host/behaviour.h"
#include "host/ref.h"
#include "host/scene_object.h"

class Desaparece : public host::Behaviour {
 public:
  host::ObjectRef des;
  void onTriggerEnter(host::SceneObject& other) override;
};

class desaparece_Doble : public host::Behaviour {
 public:
  host::ObjectRef desa1, desa2, aparece;
  void onTriggerEnter(host::SceneObject& other) override;
};

/// Also fires for floors, which the other triggers ignore.
class aparec_sencillo : public host::Behaviour {
 public:
  host::ObjectRef aparece, desaparece;
  void onTriggerEnter(host::SceneObject& other) override;
};

class aparece_doble : public host::Behaviour {
 public:
  host::ObjectRef aparece, desaparece, desaparece2;
  void onTriggerEnter(host::SceneObject& other) override;
};

class Apare_Doble : public host::Behaviour {
 public:
  host::ObjectRef Aparece1, Aparece2, Desaparece;
  void onTriggerEnter(host::SceneObject& other) override;
};

class apareceM2 : public host::Behaviour {
 public:
  host::ObjectRef aparece2;
  void onTriggerEnter(host::SceneObject& other) override;
};
