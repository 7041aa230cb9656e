/*
 * Connects the enemy classes to the host's registry, so that scenes can name a class and its
 * members by string. Each chain binds strings to member pointers, and required() marks references
 * the scene has to supply. The strings are the contract with the scenes: when a C++ member is
 * renamed, its key has to stay. A bound value is only a starting value where the class writes the
 * member itself, as dos_puntos::inicio does with next.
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
  // t is both a setting and working state, because cambioEspera swaps it with m. With t at 4 and
  // direccion true, arrival at B stores 4 in m and sets t to 1; arrival back at A restores 4.
  // Setting both prim and quieto in the scene gives a mover that never leaves its start point.
  registry.add<mountros>("mountros")
      .field("next", &mountros::next)
      .field("ct", &mountros::ct).required()
      .field("mounstro", &mountros::mounstro).required()
      .field("TB", &mountros::TB)
      .field("speed", &mountros::speed)
      .field("t", &mountros::t)
      .field("direccion", &mountros::direccion)
      .field("empieza", &mountros::empieza)
      .field("quieto", &mountros::quieto)
      .field("prim", &mountros::prim)
      .field("araña", &mountros::araña)
      .field("chec", &mountros::chec)
      .field("cont", &mountros::cont)
      .op("movimiento", &mountros::movimiento);

  // The keys contain ñ, so saving this file in another encoding changes their bytes and they no
  // longer match the scene's.
  registry.add<arañacae>("arañacae")
      .field("next", &arañacae::next)
      .field("ct", &arañacae::ct).required()
      .field("TB", &arañacae::TB)
      .field("speed", &arañacae::speed)
      .field("t", &arañacae::t)
      .field("direccion", &arañacae::direccion)
      .field("empieza", &arañacae::empieza)
      .field("quieto", &arañacae::quieto)
      .field("prim", &arañacae::prim)
      .field("araña", &arañacae::araña)
      .field("cont", &arañacae::cont)
      .op("movimiento", &arañacae::movimiento);

  // direccion and empieza start out true in the class, so a scene has to set empieza to false to
  // get a first wait at the start point.
  registry.add<placa>("placa")
      .field("next", &placa::next)
      .field("ct", &placa::ct).required()
      .field("TB", &placa::TB)
      .field("speed", &placa::speed)
      .field("t", &placa::t)
      .field("direccion", &placa::direccion)
      .field("empieza", &placa::empieza)
      .field("quieto", &placa::quieto)
      .field("prim", &placa::prim)
      .field("cont", &placa::cont)
      .field("sonido", &placa::sonido)
      .op("movimiento", &placa::movimiento);

  // The wait test sits in onFrame, so calling movimiento by itself steps the platform even while
  // it is resting.
  registry.add<plataformas>("plataformas")
      .field("next", &plataformas::next)
      .field("speed", &plataformas::speed)
      .field("ct", &plataformas::ct).required()
      .field("TB", &plataformas::TB)
      .field("t", &plataformas::t)
      .op("movimiento", &plataformas::movimiento);

  // color chooses the first leg and flips at each arrival: starting it false makes the way to B
  // the quiet one and the way back to A the fall. The warning time is a constant of the class, so
  // t sets how long the warning lasts: a t of 3 leaves 0.7 seconds.
  registry.add<P_cae>("P_cae")
      .field("next", &P_cae::next)
      .field("ct", &P_cae::ct).required()
      .field("TB", &P_cae::TB)
      .field("speed", &P_cae::speed)
      .field("t", &P_cae::t)
      .field("color", &P_cae::color)
      .op("movimiento", &P_cae::movimiento);

  // The marks are compared with the rotation's z component, which stays between -1 and 1; a mark
  // given in degrees, such as 30, is never passed. empuje throws MissingReference if it runs
  // before onStart has found the body.
  registry.add<pendulo>("pendulo")
      .field("izquierda", &pendulo::izquierda)
      .field("derecha", &pendulo::derecha)
      .field("velocidad", &pendulo::velocidad)
      .op("empuje", &pendulo::empuje);

  // des is touched only when desaparece is true, so it is not required, but a scene that sets
  // desaparece has to supply it. A scene value for road does not last, since vista sets it to 30
  // or -30 in each frame.
  registry.add<seguimiento>("seguimiento")
      .field("next", &seguimiento::next)
      .field("speed", &seguimiento::speed)
      .field("ct", &seguimiento::ct).required()
      .field("explos", &seguimiento::explos)
      .field("TB", &seguimiento::TB).required()
      .field("t", &seguimiento::t)
      .field("desaparece", &seguimiento::desaparece)
      .field("des", &seguimiento::des)
      .field("rueda1", &seguimiento::rueda1).required()
      .field("rueda2", &seguimiento::rueda2).required()
      .field("road", &seguimiento::road)
      .op("movimiento", &seguimiento::movimiento);

  // The second string is the name under which the linked class is registered above; the two have
  // to change together.
  registry.add<verifica>("verifica").link("seg", "seguimiento", &verifica::seg);

  // speed drives the first leg, and with doble each arrival overwrites it: speed 5, speed2 2 and
  // speed3 8 give 5 to B, 2 back to A, then 8 to B. A scene's road likewise lasts for the first
  // leg only, until gira sets it.
  registry.add<M_movimiento>("M_movimiento")
      .field("este", &M_movimiento::este).required()
      .field("next", &M_movimiento::next)
      .field("speed", &M_movimiento::speed)
      .field("speed2", &M_movimiento::speed2)
      .field("speed3", &M_movimiento::speed3)
      .field("ct", &M_movimiento::ct).required()
      .field("explos", &M_movimiento::explos)
      .field("TB", &M_movimiento::TB)
      .field("t", &M_movimiento::t)
      .field("desaparece", &M_movimiento::desaparece)
      .field("doble", &M_movimiento::doble)
      .field("des", &M_movimiento::des)
      .field("rue1", &M_movimiento::rue1)
      .field("rue2", &M_movimiento::rue2)
      .field("rueda1", &M_movimiento::rueda1)
      .field("R1", &M_movimiento::R1).required()
      .field("R2", &M_movimiento::R2).required()
      .field("rueda2", &M_movimiento::rueda2)
      .field("road", &M_movimiento::road)
      .op("movimiento", &M_movimiento::movimiento);

  // Of these only ct, TB and speed shape the movement; next is recomputed in each frame.
  registry.add<MF1>("MF1")
      .field("next", &MF1::next)
      .field("speed", &MF1::speed)
      .field("ct", &MF1::ct).required()
      .field("explos", &MF1::explos)
      .field("TB", &MF1::TB)
      .field("t", &MF1::t)
      .field("desaparece", &MF1::desaparece)
      .field("des", &MF1::des)
      .field("rueda1", &MF1::rueda1)
      .field("rueda2", &MF1::rueda2)
      .field("road", &MF1::road)
      .op("movimiento", &MF1::movimiento);

  registry.add<ruedas>("ruedas");
  registry.add<camina_M>("camina_M");

  registry.add<Bloques>("Bloques")
      .field("Block", &Bloques::Block)
      .field("bola1", &Bloques::bola1).required()
      .field("bola2", &Bloques::bola2).required()
      .field("bola3", &Bloques::bola3).required()
      .field("num", &Bloques::num)
      .field("nivel", &Bloques::nivel)
      .field("t", &Bloques::t);

  // The hit count is no field, because onStart zeroes it in the shared game state and each hit
  // takes its number from there.
  registry.add<golpe>("golpe")
      .field("este", &golpe::este)
      .field("gm", &golpe::gm).required()
      .field("bola1", &golpe::bola1).required()
      .field("bola2", &golpe::bola2).required()
      .field("bola3", &golpe::bola3).required();

  registry.add<bolas>("bolas")
      .field("next", &bolas::next)
      .field("speed", &bolas::speed)
      .field("este", &bolas::este).required()
      .field("ct2", &bolas::ct2).required()
      .field("ct", &bolas::ct).required()
      .field("TB", &bolas::TB)
      .field("final", &bolas::final)
      .field("velocidad", &bolas::velocidad)
      .op("movimiento", &bolas::movimiento);

  registry.add<Des_Bol>("Des_Bol")
      .field("este", &Des_Bol::este).required()
      .field("este2", &Des_Bol::este2).required()
      .field("numero", &Des_Bol::numero);

  registry.add<Ac_BF>("Ac_BF")
      .field("Ball", &Ac_BF::Ball)
      .field("este", &Ac_BF::este)
      .field("Des", &Ac_BF::Des).required()
      .field("count", &Ac_BF::count)
      .field("numero", &Ac_BF::numero);

  registry.add<checabolas>("checabolas").scene("Nivel", &checabolas::Nivel).sceneOp("CargaNivel", &checabolas::CargaNivel);
}
