#include "state/register.h"

#include "state/heredable.h"
#include "state/nombres.h"

namespace {

using Campos = host::ClassBuilder<Heredable>;

template <class T>
void campo(Campos& c, const char* nombre, T Heredable::*p) {
  c.field(nombre, p);
}
// The only saved string is the scene to resume: it must name a scene.
void campo(Campos& c, const char* nombre, std::string Heredable::*p) { c.scene(nombre, p); }

}  // namespace

void registerStateClasses(host::Registry& registry) {
  for (const char* n : escena::todas) registry.codeScene(n);
  for (const char* t : etiqueta::todas) registry.codeTag(t);
  // rutaArchivo is derived at creation and never set by a scene, so it is not listed; nor is Guardar,
  // which code calls and no scene binds.
  Campos c = registry.add<Heredable>("Heredable");
  c.about("the game state: lives, keys, power, checkpoints and the scene to resume; first in every scene, kept across them")
      .createFirst()
      .gameState();
#define LLAVERO_REGISTRA(tipo, nombre, ...) campo(c, #nombre, &Heredable::nombre);
  LLAVERO_CAMPOS(LLAVERO_REGISTRA, LLAVERO_REGISTRA)
#undef LLAVERO_REGISTRA
}
