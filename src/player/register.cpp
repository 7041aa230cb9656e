/*
 * Registers the two controllers and the two followers by name, together with the fields and
 * operations each one exposes. The shared lists are templates over the class being registered, so
 * one list serves both controllers and another both followers. caminaV gets the shared list first
 * and then its own fields.
 */
#include "player/register.h"

#include "player/camina_v.h"
#include "player/movimiento1.h"
#include "player/seguidor.h"

namespace {

// Shared fields live in a base class; the builder wants them as members of the class it registers.
template <class T, class M, class B>
M T::*de(M B::*member) {
  // A pointer to a base member converts implicitly to a pointer to a derived member, so no cast is
  // needed; M and B are deduced and callers name only T.
  return member;
}

// A field added to Jugador needs one line here to reach both controllers. Nivel and vf use scene
// instead of field because they hold names passed to the scene loader. The operations skip de: for
// an inherited method, &T::deretrue has the type of a Jugador member, and op takes it as it is.
template <class T>
void jugador(host::ClassBuilder<T> c) {
  c.field("ct", de<T>(&Jugador::ct))
      .field("i", de<T>(&Jugador::i))
      .field("a", de<T>(&Jugador::a))
      .field("b", de<T>(&Jugador::b))
      .field("c", de<T>(&Jugador::c))
      .field("d", de<T>(&Jugador::d))
      .field("e", de<T>(&Jugador::e))
      .field("cambio", de<T>(&Jugador::cambio))
      .field("Fuerza", de<T>(&Jugador::Fuerza))
      .field("Radio", de<T>(&Jugador::Radio))
      .field("velocidad", de<T>(&Jugador::velocidad))
      .field("pie", de<T>(&Jugador::pie))
      .field("sueloLayer", de<T>(&Jugador::sueloLayer))
      .field("final", de<T>(&Jugador::final))
      .field("normal", de<T>(&Jugador::normal))
      .field("muerte", de<T>(&Jugador::muerte))
      .field("pp", de<T>(&Jugador::pp))
      .field("sali", de<T>(&Jugador::sali))
      .field("poder", de<T>(&Jugador::poder))
      .scene("Nivel", de<T>(&Jugador::Nivel))
      .scene("vf", de<T>(&Jugador::vf))
      .field("PuedoSaltar", de<T>(&Jugador::PuedoSaltar))
      .field("pig", de<T>(&Jugador::pig))
      .op("deretrue", &T::deretrue)
      .op("derefalse", &T::derefalse)
      .op("izqtrue", &T::izqtrue)
      .op("izqfalse", &T::izqfalse)
      .op("saltrue", &T::saltrue)
      .op("salfalse", &T::salfalse)
      .op("PBtrue", &T::PBtrue)
      .op("PBfalse", &T::PBfalse)
      .sceneOp("CargaNivel", &T::CargaNivel);
}

template <class T>
void seguidor(host::ClassBuilder<T> c) {
  c.field("personaje", de<T>(&Seguidor::personaje))
      .field("r", de<T>(&Seguidor::r))
      .field("k", de<T>(&Seguidor::k));
}

}  // namespace

void registerPlayerClasses(host::Registry& registry) {
  jugador(registry.add<Movimiento1>("Movimiento1"));

  // The builder is kept in a variable because jugador takes it by value and more fields follow.
  auto dos = registry.add<caminaV>("caminaV");
  jugador(dos);
  dos.field("speed", &caminaV::speed)
      .field("f1", &caminaV::f1)
      .field("f2", &caminaV::f2)
      .field("bp", &caminaV::bp)
      .field("bt", &caminaV::bt)
      .field("tuto1", &caminaV::tuto1)
      .field("tuto2", &caminaV::tuto2)
      .field("tutorial", &caminaV::tutorial)
      .field("vuela", &caminaV::vuela)
      .field("pv", &caminaV::pv)
      .field("boxvuela", &caminaV::boxvuela)
      .field("x1", &caminaV::x1)
      .field("y1", &caminaV::y1);

  seguidor(registry.add<Camara>("Camara"));
  seguidor(registry.add<Sigue>("Sigue"));
}
