#include "state/register.h"

#include "state/heredable.h"
#include "state/nombres.h"

namespace {

using Campos = host::ClassBuilder<Heredable>;

template <class T>
void campo(Campos& c, const char* nombre, T Heredable::*p, const char* acerca) {
  c.field(nombre, p).about(acerca);
}
// The only saved string is the scene to resume: it must name a scene.
void campo(Campos& c, const char* nombre, std::string Heredable::*p, const char* acerca) {
  c.scene(nombre, p).about(acerca);
}

}  // namespace

void registerStateClasses(host::Registry& registry) {
  for (const char* n : escena::todas) registry.codeScene(n);
  for (const char* t : etiqueta::todas) registry.codeTag(t);
  registry.mainMenu(escena::inicio);
  // rutaArchivo is derived at creation and never set by a scene, so it is not listed; nor is Guardar,
  // which code calls and no scene binds.
  Campos c = registry.add<Heredable>("Heredable");
  c.about("the game state: lives, keys, power, checkpoints and the scene to resume; first in every scene, kept across them")
      .createFirst()
      .gameState();
#define LLAVERO_REGISTRA(tipo, nombre, defecto, miembro, posicion, acerca) campo(c, #nombre, &Heredable::nombre, acerca);
#define LLAVERO_REGISTRA_SIN_GUARDAR(tipo, nombre, defecto, acerca) campo(c, #nombre, &Heredable::nombre, acerca);
  LLAVERO_CAMPOS(LLAVERO_REGISTRA, LLAVERO_REGISTRA_SIN_GUARDAR)
#undef LLAVERO_REGISTRA_SIN_GUARDAR
#undef LLAVERO_REGISTRA
}
