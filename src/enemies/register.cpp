/*
 * Tells the host which enemy, platform and ball classes exist, under what name, and which members
 * a scene may set or call. Each class is one chained expression, and position in the chain
 * matters: the text after add describes the class, while required and about after a field belong
 * to that field. Members are handed over as member pointers, so private state such as A, B, tiempo
 * or m cannot be registered from this free function. The registered fields are live state and not
 * just settings: several classes overwrite t, next or road while they run. The shuttling movers
 * share their wait logic through patrulla, and the ball chains are matched by number through
 * reinicio.
 */
#include "enemies/register.h"

#include "enemies/ac_bf.h"
#include "enemies/arana_cae.h"
#include "enemies/bloques.h"
#include "enemies/bolas.h"
#include "enemies/checabolas.h"
#include "enemies/des_bol.h"
#include "enemies/golpe.h"
#include "enemies/m_movimiento.h"
#include "enemies/mf1.h"
#include "enemies/mountros.h"
#include "enemies/p_cae.h"
#include "enemies/pendulo.h"
#include "enemies/placa.h"
#include "enemies/plataformas.h"
#include "enemies/ruedas.h"
#include "enemies/seguimiento.h"
#include "enemies/verifica.h"

// Start points, timers and one-shot flags are the classes' own; everything else a scene may set.
void registerEnemyClasses(host::Registry& registry) {
  // The wait t changes in play, because patrulla::cambioEspera swaps it at each arrival. With t =
  // 3 and direccion true, the first arrival stores 3 in m and sets t to 1; the arrival back at the
  // start restores 3. A value read from t later may therefore be the one-second wait and not the
  // scene's. With empieza, patrulla::inicio sets the timer equal to t, so the first wait counts as
  // over in the first frame.
  registry.add<mountros>("mountros")
      .about("a walking monster that shuttles between its start and the marker TB, waits at each end and turns to face the other way")
      .field("next", &mountros::next).about("the point now steered to (overwritten at start)")
      .field("ct", &mountros::ct).required().about("the object that is moved")
      .field("mounstro", &mountros::mounstro).required().about("the object whose sprite is mirrored at each end")
      .field("TB", &mountros::TB).required().about("marker whose local position gives B (set by the scene)")
      .field("speed", &mountros::speed).about("units per second")
      .field("t", &mountros::t).about("the wait now in force, seconds")
      .field("direccion", &mountros::direccion).about("which of the two waits is in force")
      .field("empieza", &mountros::empieza).about("leave the start point at once instead of after the first wait")
      .field("quieto", &mountros::quieto).about("with prim, halts the mover")
      .field("prim", &mountros::prim).about("with quieto, halts the mover")
      .field("araña", &mountros::araña).about("no effect on this mover")
      .field("chec", &mountros::chec).about("whether the sprite was mirrored before the last turn")
      .field("cont", &mountros::cont).about("arrivals so far")
      .op("movimiento", &mountros::movimiento).about("One step towards next; on arrival the target and wait swap and the turn");

  // prim and quieto must both be true for patrulla::detenido to halt the mover, and the halt is
  // for good, so a scene that sets both from the outset gets a spider that stays put. The araña
  // field matters here, whereas the same name on mountros has no effect. The ñ is part of the
  // registered string, so saving this file in another encoding would change the class name.
  registry.add<arañacae>("arañacae")
      .about("a spider that drops from its start to the marker TB (once, with araña) or shuttles between them")
      .field("next", &arañacae::next).about("the point now steered to (overwritten at start)")
      .field("ct", &arañacae::ct).required().about("the object that is moved")
      .field("TB", &arañacae::TB).required().about("marker whose local position gives B (set by the scene)")
      .field("speed", &arañacae::speed).about("units per second")
      .field("t", &arañacae::t).about("the wait now in force, seconds")
      .field("direccion", &arañacae::direccion).about("which of the two waits is in force")
      .field("empieza", &arañacae::empieza).about("leave the start point at once instead of after the first wait")
      .field("quieto", &arañacae::quieto).about("with prim, halts the mover")
      .field("prim", &arañacae::prim).about("with quieto, halts the mover")
      .field("araña", &arañacae::araña).about("drop once: the first arrival halts the spider")
      .field("cont", &arañacae::cont).about("arrivals so far")
      .op("movimiento", &arañacae::movimiento).about("One step towards next; on arrival the target and wait swap");

  // Both ends are local positions taken once at start, so moving TB later does not move the far
  // point, and ct reaches the marker only if the two share the same parent space. Three legs end
  // at the far point because odd arrivals are there: out, back, out. Keep direccion true at the
  // start: with it false and t = 3, the first arrival copies the still zero m into t, and the
  // waits then alternate between 1 and 0 seconds.
  registry.add<placa>("placa")
      .about("a moving plate shuttling between its start and the marker TB, optionally halting after three legs")
      .field("next", &placa::next).about("the point now steered to (overwritten at start)")
      .field("ct", &placa::ct).required().about("the object that is moved")
      .field("TB", &placa::TB).required().about("marker whose local position gives B (set by the scene)")
      .field("speed", &placa::speed).about("units per second")
      .field("t", &placa::t).about("the wait now in force, seconds")
      .field("direccion", &placa::direccion).about("which of the two waits is in force")
      .field("empieza", &placa::empieza).about("leave the start point at once instead of after the first wait")
      .field("quieto", &placa::quieto).about("with prim, halts the mover")
      .field("prim", &placa::prim).about("with quieto, halts the mover")
      .field("cont", &placa::cont).about("arrivals so far")
      .field("sonido", &placa::sonido).about("an audio source the plate never plays")
      .op("movimiento", &placa::movimiento).about("One step towards next; on arrival the target and wait swap");

  // Unlike placa, this class overrides onContact and onContactEnd to carry the character, which is
  // why it also asks for the Ground layer, a body and a solid collider. There is no wait swap
  // here: t holds at both ends and keeps the scene's value.
  registry.add<plataformas>("plataformas")
      .about("a moving platform: shuttles between its start and the marker TB, waits t s at each end, and carries the character standing on it").onLayer("Ground", "the character stands and jumps only on the layers its sueloLayer lists: Ground").carries(host::Part::Body, "a body for the character to touch and stand on").carries(host::Part::Wall, "a solid collider is what the character stands on and rides")
      .field("next", &plataformas::next).about("the point now steered to")
      .field("speed", &plataformas::speed).about("units per second")
      .field("ct", &plataformas::ct).required().about("the object that is moved and carries the character")
      .field("TB", &plataformas::TB).required().about("marker whose local position gives B (set by the scene)")
      .field("t", &plataformas::t).about("wait at each end, seconds")
      .op("movimiento", &plataformas::movimiento).about("One step towards next; on arrival the target swap and a new wait");

  // The warning starts at the constant aviso, 2.3 seconds into a rest, and a scene cannot change
  // it because it is not a field. The wait t has to be longer for the warning to be seen: t = 3
  // leaves about 0.7 seconds of it before the fall. color defaults to true, so the first leg is
  // shown as a fall.
  registry.add<P_cae>("P_cae")
      .about("a falling platform: rests, warns, falls to the marker TB, rests and travels back, carrying the character").onLayer("Ground", "the character stands and jumps only on the layers its sueloLayer lists: Ground").carries(host::Part::Body, "a body for the character to touch and stand on").carries(host::Part::Wall, "a solid collider is what the character stands on and rides").carries(host::Part::Animator, "its rest, warning and fall show through the animator's flags quieto, cae and callendo")
      .field("next", &P_cae::next).about("the point now steered to")
      .field("ct", &P_cae::ct).required().about("the object that is moved and carries the character")
      .field("TB", &P_cae::TB).required().about("marker whose local position gives B (set by the scene)")
      .field("speed", &P_cae::speed).about("units per second")
      .field("t", &P_cae::t).about("wait at each end before moving, seconds")
      .field("color", &P_cae::color).about("the next leg falls (\"callendo\") when true, travels \"quieto\" when false")
      .op("movimiento", &P_cae::movimiento).about("One step towards next; on arrival the resting flag, the target swap and a new wait");

  // The body pointer is public but left out here, since onStart fills it from the object's own
  // body; empuje throws MissingReference if it is called before that. The marks are compared with
  // the rotation's z component, not with degrees. With derecha = 0.3 and velocidad = 100, a swing
  // at z = 0.35 turning at 60 is set to 100, while one at z = -0.35 or turning clockwise is left
  // alone. izquierda has no effect unless velocidad is negative.
  registry.add<pendulo>("pendulo")
      .about("a swing driven by the physics world, topped up each time it passes a mark").carries(host::Part::Body, "the physics world swings its body")
      .field("izquierda", &pendulo::izquierda).about("mark of the second push, in units of the rotation's z component")
      .field("derecha", &pendulo::derecha).about("mark of the right-hand push, in units of the rotation's z component (-1 to 1)")
      .field("velocidad", &pendulo::velocidad).about("start and top-up angular velocity, degrees per second, counter-clockwise positive")
      .op("empuje", &pendulo::empuje).about("Pushes a swing that passes a mark while turning too slowly back up to velocidad");

  // des is not required because it is touched only when desaparece is set, while the wheels are
  // turned in every running frame. A scene's road does not last: vista sets it to 30 or -30 before
  // each turn, and as that is per frame, 60 frames a second give 1800 degrees. t should exceed the
  // one second of preparacion, or running begins before the wind-up has aimed next. From then on
  // next follows the target's x every frame until a catch resets the timer. Calling movimiento by
  // name adds a step to the one onFrame takes.
  registry.add<seguimiento>("seguimiento")
      .about("an enemy on wheels that rests, winds up and runs at the x of its target TB").carries(host::Part::Sprite, "it faces its target by mirroring its sprite").carries(host::Part::Animator, "it rests, winds up and runs through the animator's flags quieto, explota and corriendo")
      .field("next", &seguimiento::next).about("the point now run at")
      .field("speed", &seguimiento::speed).about("units per second")
      .field("ct", &seguimiento::ct).required().about("the object that is moved (the enemy's body)")
      .field("explos", &seguimiento::explos).about("read by nothing")
      .field("TB", &seguimiento::TB).required().about("the target whose position is chased (set by the scene)")
      .field("t", &seguimiento::t).about("seconds after a catch before running again")
      .field("desaparece", &seguimiento::desaparece).about("hide des when winding up")
      .field("des", &seguimiento::des).about("hidden when winding up")
      .field("rueda1", &seguimiento::rueda1).required().about("first wheel (set by the scene)")
      .field("rueda2", &seguimiento::rueda2).required().about("second wheel (set by the scene)")
      .field("road", &seguimiento::road).about("wheel turn per running frame, degrees about z")
      .op("movimiento", &seguimiento::movimiento).about("One running step; a step that lands exactly on next is a catch");

  // The link names its target class by string, so "seguimiento" here must stay equal to the name
  // registered for that class above.
  registry.add<verifica>("verifica")
      .about("holds a reference to a chasing enemy; does nothing else").link("seg", "seguimiento", &verifica::seg).about("the chasing enemy; held, never used");

  // With doble set, the leg speeds come from speed2 and speed3, so those are the ones to tune and
  // speed only shows the current leg. The wheels form two separate pairs, rueda1 with rueda2 and
  // rue1 with rue2, and none of the four is marked required, unlike the wheels of seguimiento.
  registry.add<M_movimiento>("M_movimiento")
      .about("a vehicle driving between its start and the marker TB, spinning its wheels; the power knocks it out").carries(host::Part::Sprite, "it turns round by mirroring its sprite")
      .field("este", &M_movimiento::este).required().about("hidden when the power hits")
      .field("next", &M_movimiento::next).about("the point now steered to")
      .field("speed", &M_movimiento::speed).about("speed of the current leg, units per second")
      .field("speed2", &M_movimiento::speed2).about("leg speed towards A when doble")
      .field("speed3", &M_movimiento::speed3).about("leg speed towards B when doble")
      .field("ct", &M_movimiento::ct).required().about("the object that is moved")
      .field("explos", &M_movimiento::explos).about("read by nothing")
      .field("TB", &M_movimiento::TB).required().about("marker whose local position gives B (set by the scene)")
      .field("t", &M_movimiento::t).about("wait at each end, seconds")
      .field("desaparece", &M_movimiento::desaparece).about("read by nothing")
      .field("doble", &M_movimiento::doble).about("alternate speed2 and speed3")
      .field("des", &M_movimiento::des).about("read by nothing")
      .field("rue1", &M_movimiento::rue1).about("second pair of wheels (set by the scene)")
      .field("rue2", &M_movimiento::rue2).about("with rue1, the second pair of wheels (set by the scene)")
      .field("rueda1", &M_movimiento::rueda1).about("first wheel (set by the scene)")
      .field("R1", &M_movimiento::R1).required().about("shown while the sprite is unmirrored")
      .field("R2", &M_movimiento::R2).required().about("shown while the sprite is mirrored")
      .field("rueda2", &M_movimiento::rueda2).about("second wheel (set by the scene)")
      .field("road", &M_movimiento::road).about("wheel turn per driving frame, degrees about z")
      .op("movimiento", &M_movimiento::movimiento).about("One step towards next; on arrival the target swap, the turn and a new wait");

  // Only speed, ct and TB shape the motion. next is aimed at the marker again on every step, so a
  // scene value for it does not last, and because TB is read every frame the marker may move
  // during play. Dropping one of the unread fields would still take its name away from scenes that
  // set it.
  registry.add<MF1>("MF1")
      .about("a follower that steers straight at the marker TB at a fixed speed")
      .field("next", &MF1::next).about("the point now steered to")
      .field("speed", &MF1::speed).about("units per second")
      .field("ct", &MF1::ct).required().about("the object that is moved")
      .field("explos", &MF1::explos).about("read by nothing")
      .field("TB", &MF1::TB).required().about("the marker followed (set by the scene)")
      .field("t", &MF1::t).about("read by nothing")
      .field("desaparece", &MF1::desaparece).about("read by nothing")
      .field("des", &MF1::des).about("read by nothing")
      .field("rueda1", &MF1::rueda1).about("read by nothing (set by the scene)")
      .field("rueda2", &MF1::rueda2).about("read by nothing (set by the scene)")
      .field("road", &MF1::road).about("read by nothing")
      .op("movimiento", &MF1::movimiento).about("Re-aims at the marker and steps towards it");

  // No fields are offered because the one flag that would turn the wheel is private and stays
  // false.
  registry.add<ruedas>("ruedas")
      .about("no effect in play");
  // Declared in ruedas.h beside ruedas, which is why it has no include of its own. It inherits the
  // empty hooks of Behaviour.
  registry.add<camina_M>("camina_M")
      .about("no effect in play");

  // Block needs nine entries, as indices 0 to 8 are used. The ball shown depends on the hits
  // counted so far: none gives bola1, one gives bola2, two give bola3.
  registry.add<Bloques>("Bloques")
      .about("the ball-and-block set piece's timeline: shows groups of blocks and, near its end, a ball")
      .field("Block", &Bloques::Block).about("the blocks; entries 0 to 8 are used")
      .field("bola1", &Bloques::bola1).required().about("shown from 63 to 64 s into the timeline when no hit is counted")
      .field("bola2", &Bloques::bola2).required().about("shown from 63 to 64 s into the timeline when one hit is counted")
      .field("bola3", &Bloques::bola3).required().about("shown from 63 to 64 s into the timeline when two hits are counted")
      .field("num", &Bloques::num).about("set in one window of the timeline; read by nothing")
      .field("nivel", &Bloques::nivel).about("current block group, 0 (none) or 1 to 5")
      .field("t", &Bloques::t).about("timeline clock, seconds");

  // The balls are numbered as in Bloques: hit n hides the nth ball. For a ball shown by the
  // timeline to vanish after its hit, the same field in both classes must refer to the same
  // object.
  registry.add<golpe>("golpe")
      .about("the set piece's hit area: counts enemies that hit it and moves on to \"videoF2\" at the second").carries(host::Part::Trigger, "an enemy hit is noticed when it enters this trigger area")
      .field("este", &golpe::este).about("read by nothing")
      .field("gm", &golpe::gm).required().about("shown while a hit is handled")
      .field("bola1", &golpe::bola1).required().about("hidden when the first hit has been handled")
      .field("bola2", &golpe::bola2).required().about("hidden when the second hit has been handled")
      .field("bola3", &golpe::bola3).required().about("hidden when the third hit has been handled");

  // Set velocidad to change the pace, since speed is overwritten from it before each step. Only
  // the first run begins at the ball's own start; later ones begin at ct2, so the two paths differ
  // unless the marker sits at the start point.
  registry.add<bolas>("bolas")
      .about("a ball that rolls from its start to the marker TB and starts again from ct2 at each arrival")
      .field("next", &bolas::next).about("the point rolled to")
      .field("speed", &bolas::speed).about("replaced by velocidad before every step (set by the scene)")
      .field("este", &bolas::este).required().about("hidden at each arrival when final")
      .field("ct2", &bolas::ct2).required().about("restart marker")
      .field("ct", &bolas::ct).required().about("the object that is moved")
      .field("TB", &bolas::TB).required().about("marker whose local position gives B (set by the scene)")
      .field("final", &bolas::final).about("hide este at each arrival")
      .field("velocidad", &bolas::velocidad).about("the speed actually used, units per second")
      .op("movimiento", &bolas::movimiento).about("One step towards next; on arrival the ball starts over from ct2");

  // numero ties this trigger to a chain. The range matches reinicio::bandera, which gives a flag
  // for 1 to 9 and nullptr for other numbers, so 4 selects reinicio4 and 0 selects nothing.
  registry.add<Des_Bol>("Des_Bol")
      .about("starts a ball chain again when an object tagged \"BFF\" enters").carries(host::Part::Trigger, "the BFF object is noticed when it enters this trigger area")
      .field("este", &Des_Bol::este).required().about("this trigger, hidden when the chain starts again")
      .field("este2", &Des_Bol::este2).required().about("its sign, hidden when the chain starts again")
      .field("numero", &Des_Bol::numero).about("chain 1 to 9; any other value does nothing");

  // Use the same numero as the Des_Bol meant to restart this chain. Ball needs ten entries, as
  // indices 0 to 9 are used. The tag here is "BF", distinct from the "BFF" that triggers the
  // restart.
  registry.add<Ac_BF>("Ac_BF")
      .about("a chain of balls shown one by one as objects tagged \"BF\" enter").carries(host::Part::Trigger, "a BF object is noticed when it enters this trigger area")
      .field("Ball", &Ac_BF::Ball).about("the balls; entries 0 to 9 are used")
      .field("este", &Ac_BF::este).about("read by nothing")
      .field("Des", &Ac_BF::Des).required().about("shown once more than seven balls are out")
      .field("count", &Ac_BF::count).about("index of the last ball shown")
      .field("numero", &Ac_BF::numero).about("chain 1 to 9; any other value never restarts");

  // Nivel is registered as a scene and CargaNivel as a scene operation, as it works on a scene
  // name, unlike the parameterless steps registered with op above.
  registry.add<checabolas>("checabolas")
      .about("a 3D contact with an enemy costs a life and reloads the level").scene("Nivel", &checabolas::Nivel).about("the scene to reload").sceneOp("CargaNivel", &checabolas::CargaNivel).about("Loads the scene Nombre");
}
