/*
 * Describes the two player controllers and the two camera followers to the host's registry: a name
 * for each class, the parts its object carries, and the fields and button operations known by
 * string, with a help text. Whatever a pair of classes shares is listed once in a function
 * template, which runs once per class with that class's builder. registerPlayerClasses is the
 * entry point: it adds each class, passes the builder to the matching template, and then gives
 * caminaV the flight fields that only it has. The strings are separate from the C++ names, so
 * renaming a member does not rename its entry here.
 */
#include "player/register.h"

#include "player/camina_v.h"
#include "player/movimiento1.h"
#include "player/seguidor.h"

namespace {

// Shared fields live in a base class; the builder wants them as members of the class it registers.
template <class T, class M, class B>
M T::*de(M B::*member) {
  // The language converts a pointer to a base member into a pointer to a derived member
  // implicitly, so no cast is needed, and a T that does not derive from B fails to compile. T has
  // to be spelled out by the caller, while M and B are deduced: de<caminaV>(&Jugador::pie) turns
  // an ObjectRef Jugador::* into an ObjectRef caminaV::*.
  return member;
}

// Registers what both controllers inherit from Jugador. Fields go through de, but the operations
// do not: &T::deretrue names a function declared in the base, so its type is already a pointer to
// a Jugador member. An entry added here appears on both controllers; one meant for a single
// controller belongs after the call in registerPlayerClasses.
template <class T>
void jugador(host::ClassBuilder<T> c) {
  // PuedoSaltar and pig are run-time state: each physics step of caminaV overwrites the first from
  // the ground probe, and the second stays set until the level is reloaded. The right and left
  // buttons work as press and release pairs, and caminaV calls both releases on every airborne
  // step, so a direction held through a flight must be pressed again after landing.
  c.tagged("Player", "enemies, keys, doors and every trigger of a level know the character by this tag")
      .carries(host::Part::Body, "a dynamic body under gravity is what walks, jumps and falls")
      .carries(host::Part::Sprite, "the character faces left and right by mirroring its sprite")
      .carries(host::Part::Animator, "walking, jumping and dying set the animator's flags (\"the character has no animator\")")
      .field("ct", de<T>(&Jugador::ct)).about("the object placed at an entry point at start: the character itself")
      .field("i", de<T>(&Jugador::i)).about("the default entry point (poss 0), a local position in world units")
      .field("a", de<T>(&Jugador::a)).about("entry point 1 (a door's Nivel1 \".1\"), in world units")
      .field("b", de<T>(&Jugador::b)).about("entry point 2, in world units")
      .field("c", de<T>(&Jugador::c)).about("entry point 3, in world units")
      .field("d", de<T>(&Jugador::d)).about("entry point 4, in world units")
      .field("e", de<T>(&Jugador::e)).about("entry point 5, in world units")
      .field("cambio", de<T>(&Jugador::cambio)).about("face left at the default entry point")
      .field("Fuerza", de<T>(&Jugador::Fuerza)).about("upward speed of a jump, units per second")
      .field("Radio", de<T>(&Jugador::Radio)).about("radius of the ground probe at `pie`, in world units")
      .field("velocidad", de<T>(&Jugador::velocidad)).about("walking speed, units per second")
      .field("pie", de<T>(&Jugador::pie)).required().about("the point of the ground probe: a child at the feet")
      .field("sueloLayer", de<T>(&Jugador::sueloLayer)).required().about("the layers that count as ground to stand and jump on: [\"Ground\"]")
      .field("final", de<T>(&Jugador::final)).about("a final level: free deaths, and a fired power loads `vf`")
      .field("normal", de<T>(&Jugador::normal)).about("switches the free-death mode off again at creation")
      .field("muerte", de<T>(&Jugador::muerte)).about("the death effect, shown while dying")
      .field("pp", de<T>(&Jugador::pp)).about("the running effect, shown while walking on the ground")
      .field("sali", de<T>(&Jugador::sali)).about("the jump effect, shown when a jump starts")
      .field("poder", de<T>(&Jugador::poder)).about("the power (tag \"poder\"), shown for one second when fired")
      .scene("Nivel", de<T>(&Jugador::Nivel)).required().about("this level's scene: saved as the one to resume, reloaded after a death")
      .scene("vf", de<T>(&Jugador::vf)).about("the scene a fired power loads 0.3 s later in a final level")
      .field("PuedoSaltar", de<T>(&Jugador::PuedoSaltar)).about("on the ground (set by the game)")
      .field("pig", de<T>(&Jugador::pig)).about("dying (set by the game)")
      .op("deretrue", &T::deretrue).about("the right button is pressed")
      .op("derefalse", &T::derefalse).about("the right button is let go")
      .op("izqtrue", &T::izqtrue).about("the left button is pressed")
      .op("izqfalse", &T::izqfalse).about("the left button is let go")
      .op("saltrue", &T::saltrue).about("the jump button is pressed")
      .op("salfalse", &T::salfalse).about("the jump button is let go")
      .op("PBtrue", &T::PBtrue).about("the power button is pressed")
      .op("PBfalse", &T::PBfalse).about("the power button is let go")
      .sceneOp("CargaNivel", &T::CargaNivel).about("loads the scene named");
}

// Registers the fields of Seguidor for a follower class; T matters because Camara and Sigue
// construct it with different rates.
template <class T>
void seguidor(host::ClassBuilder<T> c) {
  // With r = 2 and a step of 0.02 s a follower covers 0.04 of the distance left, so 0.4 units when
  // the character is 10 away. As k is subtracted, -2 raises the camera by 2.
  c.carries(host::Part::Camera, "it moves the view: the object it sits on must be the camera")
      .field("personaje", de<T>(&Seguidor::personaje)).required().about("the object followed: the character")
      .field("r", de<T>(&Seguidor::r)).about("follow rate: each step covers r x the step's seconds of the distance left")
      .field("k", de<T>(&Seguidor::k)).about("world units taken off the camera's height on every step (negative: above)");
}

}  // namespace

void registerPlayerClasses(host::Registry& registry) {
  jugador(registry.add<Movimiento1>("Movimiento1").about(
      "the chapter-one character: walks, jumps, fires the charged power, collects keys and dies on an enemy"));

  auto dos = registry.add<caminaV>("caminaV").about(
      "the chapter-two character: Movimiento1's moves, and flight steered by tilting the device");
  // The shared entries come first, then the flight fields, which caminaV declares itself and so
  // need no de. A speed set in the scene does not last, because onStart replaces it with VelV.
  jugador(dos);
  dos.field("speed", &caminaV::speed).about("tilt steering speed, copied from VelV at start")
      .field("f1", &caminaV::f1).about("ground controls, hidden in the air")
      .field("f2", &caminaV::f2).about("ground controls, hidden in the air")
      .field("bp", &caminaV::bp).about("ground controls, hidden in the air")
      .field("bt", &caminaV::bt).about("airborne indicator, from the second airborne step on")
      .field("tuto1", &caminaV::tuto1).about("flight hints of a tutorial level")
      .field("tuto2", &caminaV::tuto2).about("flight hints of a tutorial level")
      .field("tutorial", &caminaV::tutorial).about("seven lives at every creation, hints in the air")
      .field("vuela", &caminaV::vuela).about("flap mode")
      .field("pv", &caminaV::pv).about("upward speed of a flap, units/s")
      .field("boxvuela", &caminaV::boxvuela).about("the previous physics step was airborne")
      .field("x1", &caminaV::x1).about("x before the last tilt move")
      .field("y1", &caminaV::y1).about("x after the last tilt move (x1 before it)");

  seguidor(registry.add<Camara>("Camara").about("a level's camera trailing the character"));
  // Sigue starts with r = 0, which covers none of the distance, so a scene has to give it a rate;
  // Camara starts at 1.
  seguidor(registry.add<Sigue>("Sigue").about("a second camera trailing the character, with its own follow rate"));
}
