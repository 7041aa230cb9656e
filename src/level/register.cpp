#include "level/register.h"

#include "level/a_animacion.h"
#include "level/abre1.h"
#include "level/abrep2.h"
#include "level/acri.h"
#include "level/aparece_o.h"
#include "level/aparece_parte2.h"
#include "level/aprece_lvl.h"
#include "level/cambio_n.h"
#include "level/carga.h"
#include "level/contador_pn.h"
#include "level/control_explo.h"
#include "level/dest_prim.h"
#include "level/explosion.h"
#include "level/fecha.h"
#include "level/fuerza.h"
#include "level/inicio.h"
#include "level/llaves.h"
#include "level/muere_m.h"
#include "level/muestra_oculta.h"
#include "level/pasos.h"
#include "level/pcarga.h"
#include "level/prende_fuego.h"
#include "level/quita_gli.h"
#include "level/toca_enemigo.h"
#include "level/v_punto.h"
#include "level/voltea.h"
#include "level/voltea_arriba.h"

void registerLevelClasses(host::Registry& registry) {
  // Show/hide triggers.
  registry.add<Desaparece>("Desaparece").field("des", &Desaparece::des);
  registry.add<desaparece_Doble>("desaparece_Doble")
      .field("desa1", &desaparece_Doble::desa1)
      .field("desa2", &desaparece_Doble::desa2)
      .field("aparece", &desaparece_Doble::aparece);
  registry.add<aparec_sencillo>("aparec_sencillo")
      .field("aparece", &aparec_sencillo::aparece)
      .field("desaparece", &aparec_sencillo::desaparece);
  registry.add<aparece_doble>("aparece_doble")
      .field("aparece", &aparece_doble::aparece)
      .field("desaparece", &aparece_doble::desaparece)
      .field("desaparece2", &aparece_doble::desaparece2);
  registry.add<Apare_Doble>("Apare_Doble")
      .field("Aparece1", &Apare_Doble::Aparece1)
      .field("Aparece2", &Apare_Doble::Aparece2)
      .field("Desaparece", &Apare_Doble::Desaparece);
  registry.add<apareceM2>("apareceM2").field("aparece2", &apareceM2::aparece2);
  registry.add<DESTprim>("DESTprim").field("desFlechas", &DESTprim::desFlechas);

  // Pickups and counters.
  registry.add<llaves>("llaves")
      .field("llave", &llaves::llave)
      .field("lla", &llaves::lla)
      .field("des1", &llaves::des1)
      .field("des2", &llaves::des2);
  registry.add<Fuerza>("Fuerza").field("Este", &Fuerza::Este);
  registry.add<V_Punto>("V_Punto")
      .field("nivel", &V_Punto::nivel)
      .field("fuego", &V_Punto::fuego)
      .field("este", &V_Punto::este)
      .field("main", &V_Punto::main)
      .field("camfuego", &V_Punto::camfuego)
      .field("pig", &V_Punto::pig);
  registry.add<ContadorPn>("ContadorPn").field("des", &ContadorPn::des).field("sum", &ContadorPn::sum);

  // Level exits and timed loaders.
  registry.add<cambioN>("cambioN")
      .scene("Nivel", &cambioN::Nivel)
      .field("Nivel1", &cambioN::Nivel1)
      .sceneOp("CargaNivel", &cambioN::CargaNivel);
  registry.add<carga>("carga").scene("Nivel", &carga::Nivel).sceneOp("CargaNivel", &carga::CargaNivel);
  registry.add<Pcarga>("Pcarga").sceneOp("CargaNivel", &Pcarga::CargaNivel);
  registry.add<Fecha>("Fecha")
      .scene("Nivel", &Fecha::Nivel)
      .field("t", &Fecha::t)
      .sceneOp("CargaNivel", &Fecha::CargaNivel);
  registry.add<Fecha2>("Fecha2")
      .scene("Nivel", &Fecha2::Nivel)
      .field("t", &Fecha2::t)
      .sceneOp("CargaNivel", &Fecha2::CargaNivel);

  // Camera-switch story scenes.
  registry.add<voltea>("voltea")
      .field("camara1", &voltea::camara1)
      .field("camara2", &voltea::camara2)
      .field("personaje1", &voltea::personaje1)
      .field("personaje2", &voltea::personaje2)
      .field("este", &voltea::este)
      .field("ojos", &voltea::ojos)
      .field("pp", &voltea::pp);
  registry.add<volteaarriba>("volteaarriba")
      .field("camara1", &volteaarriba::camara1)
      .field("camara2", &volteaarriba::camara2)
      .field("personaje1", &volteaarriba::personaje1)
      .field("personaje2", &volteaarriba::personaje2)
      .field("este", &volteaarriba::este)
      .field("picos", &volteaarriba::picos)
      .field("pasos", &volteaarriba::pasos);
  registry.add<A_animacion>("A_animacion")
      .field("camara1", &A_animacion::camara1)
      .field("camara2", &A_animacion::camara2)
      .field("personaje1", &A_animacion::personaje1)
      .field("personaje2", &A_animacion::personaje2)
      .field("este", &A_animacion::este)
      .field("esteotro", &A_animacion::esteotro)
      .field("pasos", &A_animacion::pasos)
      .field("ambiente", &A_animacion::ambiente)
      .field("llave", &A_animacion::llave);
  registry.add<ACRI>("ACRI")
      .field("cri", &ACRI::cri)
      .field("camara", &ACRI::camara)
      .field("camara2", &ACRI::camara2)
      .field("personaje", &ACRI::personaje)
      .field("este", &ACRI::este)
      .field("pasos", &ACRI::pasos)
      .field("musica2", &ACRI::musica2)
      .field("musica1", &ACRI::musica1)
      .field("t", &ACRI::t);
  registry.add<abre1>("abre1")
      .field("puerta", &abre1::puerta)
      .field("este", &abre1::este)
      .field("anuncio", &abre1::anuncio)
      .field("act", &abre1::act)
      .field("num", &abre1::num);
  registry.add<abrep2>("abrep2")
      .field("aparece1", &abrep2::aparece1)
      .field("camara1", &abrep2::camara1)
      .field("camara2", &abrep2::camara2)
      .field("vidap", &abrep2::vidap)
      .field("p", &abrep2::p);
  registry.add<apreceLVL>("apreceLVL")
      .field("aparece1", &apreceLVL::aparece1)
      .field("aparece2", &apreceLVL::aparece2)
      .field("aparece3", &apreceLVL::aparece3)
      .field("aparece4", &apreceLVL::aparece4)
      .field("camara1", &apreceLVL::camara1)
      .field("camara2", &apreceLVL::camara2);
  registry.add<apareceparte2>("apareceparte2")
      .field("aparece1", &apareceparte2::aparece1)
      .field("aparece2", &apareceparte2::aparece2)
      .field("aparece3", &apareceparte2::aparece3)
      .field("aparece4", &apareceparte2::aparece4)
      .field("explosion", &apareceparte2::explosion)
      .field("camara1", &apareceparte2::camara1)
      .field("camara2", &apareceparte2::camara2)
      .field("desaparece", &apareceparte2::desaparece);
  registry.add<inicio>("inicio")
      .field("anima", &inicio::anima)
      .field("este", &inicio::este)
      .field("mounstro", &inicio::mounstro)
      .field("camara", &inicio::camara)
      .field("main", &inicio::main)
      .field("aparece22", &inicio::aparece22)
      .field("controlador", &inicio::controlador)
      .field("fog", &inicio::fog)
      .field("act", &inicio::act)
      .field("t", &inicio::t);
  registry.add<aparece_o>("aparece_o")
      .field("ojo1", &aparece_o::ojo1)
      .field("ojo2", &aparece_o::ojo2)
      .field("tre", &aparece_o::tre)
      .field("per", &aparece_o::per)
      .field("pata", &aparece_o::pata)
      .field("check", &aparece_o::check);
  registry.add<quitaGli>("quitaGli")
      .field("quita", &quitaGli::quita)
      .field("este", &quitaGli::este)
      .field("camra1", &quitaGli::camra1)
      .field("camara2", &quitaGli::camara2)
      .field("read", &quitaGli::read)
      .field("tiempo", &quitaGli::tiempo);

  // Explosions, kill zones, fire and footsteps.
  registry.add<Control_explo>("Control_explo").field("explosion", &Control_explo::explosion);
  registry.add<explosion>("explosion").field("explo", &explosion::explo).field("mounstro", &explosion::mounstro);
  registry.add<tocaenemigo>("tocaenemigo")
      .field("desaparece", &tocaenemigo::desaparece)
      .field("explosion", &tocaenemigo::explosion);
  registry.add<muereM>("muereM").field("este", &muereM::este);
  registry.add<prende_fuego>("prende_fuego")
      .field("fuego1", &prende_fuego::fuego1)
      .field("fuego2", &prende_fuego::fuego2)
      .field("fuego3", &prende_fuego::fuego3)
      .field("fuego4", &prende_fuego::fuego4)
      .field("fuego5", &prende_fuego::fuego5)
      .field("fuego6", &prende_fuego::fuego6)
      .field("part1", &prende_fuego::part1)
      .field("part2", &prende_fuego::part2);
  registry.add<pasos>("pasos").field("camina", &pasos::camina);
  registry.add<controlexplo>("controlexplo");
}
