/*
 * Each physics step blends towards personaje and then subtracts k, so a resting target is trailed
 * from k / (r x step time) below.
 */
#include "player/seguidor.h"

#include "host/scene_object.h"

void Seguidor::onPhysicsStep() {
  p = host::vec::lerp(object().position(), personaje->position(), r * frameTime());
  object().setPosition({p.x, p.y - k, -10});
}
