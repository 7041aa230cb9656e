#pragma once
// How a moving platform carries the character: taken on contact, let go when any contact ends.
#include "host/scene_object.h"

namespace carga {

/// A "Player" touching the platform becomes a child of `ct`, keeping its world position.
void toma(host::SceneObject& ct, host::SceneObject& otro);
/// Whatever stops touching the platform becomes a top-level object, keeping its world position.
void suelta(host::SceneObject& otro);

}  // namespace carga
