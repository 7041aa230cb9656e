/*
 * Turns a missing part or list entry into a MissingReference that names what is lacking, so
 * callers can use the returned reference without a null test.
 */
#include "enemies/partes.h"

#include <string>

namespace partes {

namespace {
// Never returns, which is why the lookups can dereference right after calling it.
[[noreturn]] void falta(const host::SceneObject& o, const char* parte) {
  throw host::MissingReference("object '" + o.name() + "' has no " + parte);
}
}  // namespace

host::SpriteRenderer& sprite(host::SceneObject& o) {
  if (!o.sprite()) falta(o, "sprite");
  return *o.sprite();
}

host::Animator& animador(host::SceneObject& o) {
  if (!o.animator()) falta(o, "animator");
  return *o.animator();
}

host::Body2D& cuerpo(host::SceneObject& o) {
  if (!o.body()) falta(o, "2D body");
  return *o.body();
}

void banderas(host::SceneObject& o, std::initializer_list<std::pair<const char*, bool>> valores) {
  // Looked up before the loop, so a missing animator throws before a flag is set, even for an
  // empty list.
  host::Animator& a = animador(o);
  for (const auto& [flag, valor] : valores) a.setBool(flag, valor);
}

host::SceneObject& elemento(const std::vector<host::ObjectRef>& lista, std::size_t i) {
  // The index is unsigned: a negative int passed in becomes a huge value and fails this same test.
  if (i >= lista.size())
    throw host::MissingReference("list of " + std::to_string(lista.size()) + " objects has no entry " + std::to_string(i));
  return *lista[i];
}

}  // namespace partes
