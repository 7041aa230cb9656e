#include "level/control_explo.h"

#include "host/scene_object.h"

void Control_explo::onTriggerEnter(host::SceneObject& other) {
  if (other.tag != "Player") return;
  explosion->show();
}
