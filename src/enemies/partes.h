#pragma once
// Parts and list entries the enemies need. A scene that leaves one out is a broken reference: the
// lookups throw MissingReference, which the host logs once for the behaviour.
#include <cstddef>
#include <initializer_list>
#include <utility>
#include <vector>

#include "host/parts.h"
#include "host/physics.h"
#include "host/ref.h"
#include "host/scene_object.h"

namespace partes {

host::SpriteRenderer& sprite(host::SceneObject& o);
host::Animator& animador(host::SceneObject& o);
host::Body2D& cuerpo(host::SceneObject& o);

/// Sets the animation flags of `o`, in order.
void banderas(host::SceneObject& o, std::initializer_list<std::pair<const char*, bool>> valores);

/// Entry `i` of a scene-set list of objects.
host::SceneObject& elemento(const std::vector<host::ObjectRef>& lista, std::size_t i);

}  // namespace partes
