#include "level/muere_m.h"

#include "host/scene_object.h"

void muereM::onTriggerEnter(host::SceneObject& other) {
  if (other.tag != "poder") return;
  este->hide();
}
