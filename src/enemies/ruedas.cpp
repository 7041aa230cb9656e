/*
 * Turns the object by a fixed angle per frame while r is set, whatever the frame's length.
 */
#include "enemies/ruedas.h"

#include "host/scene_object.h"

void ruedas::onFrame() {
  if (r) object().rotateEuler(0, 0, -30);
}
