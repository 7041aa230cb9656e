/*
 * Gives the host a name for each level class and, under that name, ties field names to members and
 * operation names to methods. The entries are grouped by what the classes do, and each is one
 * chain of calls that starts with add. Object fields marked required are mostly those that the
 * class uses without checking them first; numbers and flags are left unmarked and have starting
 * values in the classes shown here. The behaviour itself stays in the classes, which this function
 * only describes.
 */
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

// A new behaviour needs both its header above and an entry here. Only public members can be bound,
// which is why private timers such as the one in carga do not appear.
void registerLevelClasses(host::Registry& registry) {
  // Show/hide triggers.
  registry.add<Desaparece>("Desaparece").field("des", &Desaparece::des).required();
  // Two objects to hide and one to show; the order in which they change is fixed by the handler,
  // not by the order of these fields.
  registry.add<desaparece_Doble>("desaparece_Doble")
      .field("desa1", &desaparece_Doble::desa1).required()
      .field("desa2", &desaparece_Doble::desa2).required()
      .field("aparece", &desaparece_Doble::aparece).required();
  // Nothing here tells that floors set it off as well; the accepted tags are fixed in its handler.
  registry.add<aparec_sencillo>("aparec_sencillo")
      .field("aparece", &aparec_sencillo::aparece).required()
      .field("desaparece", &aparec_sencillo::desaparece).required();
  // One object shown and two hidden, the same shape as desaparece_Doble but with other field names
  // and another order of steps.
  registry.add<aparece_doble>("aparece_doble")
      .field("aparece", &aparece_doble::aparece).required()
      .field("desaparece", &aparece_doble::desaparece).required()
      .field("desaparece2", &aparece_doble::desaparece2).required();
  // Not to be mixed up with aparece_doble above: this one shows two objects and hides one. The
  // names differ in more than case, and so do the fields.
  registry.add<Apare_Doble>("Apare_Doble")
      .field("Aparece1", &Apare_Doble::Aparece1).required()
      .field("Aparece2", &Apare_Doble::Aparece2).required()
      .field("Desaparece", &Apare_Doble::Desaparece).required();
  // aparece2 is the only field of this class; the 2 does not imply a first one.
  registry.add<apareceM2>("apareceM2").field("aparece2", &apareceM2::aparece2).required();
  // Listed with the triggers although it checks the charge every frame instead of waiting for an
  // entry.
  registry.add<DESTprim>("DESTprim").field("desFlechas", &DESTprim::desFlechas).required();

  // Pickups and counters.
  registry.add<llaves>("llaves")
      .field("llave", &llaves::llave)
      .field("lla", &llaves::lla).required()
      .field("des1", &llaves::des1)
      .field("des2", &llaves::des2);
  // There is no field for an amount, since a pickup adds exactly one.
  registry.add<Fuerza>("Fuerza").field("Este", &Fuerza::Este).required();
  // pig is bound too, so a level that sets it to true gets the fire sequence from the first frame
  // without a touch, and without the checkpoint being saved.
  registry.add<V_Punto>("V_Punto")
      .field("nivel", &V_Punto::nivel)
      .field("fuego", &V_Punto::fuego).required()
      .field("este", &V_Punto::este).required()
      .field("main", &V_Punto::main).required()
      .field("camfuego", &V_Punto::camfuego).required()
      .field("pig", &V_Punto::pig);
  // sum starts as 0 in the class, and passing a mark that keeps this value sets pn back to 0.
  registry.add<ContadorPn>("ContadorPn").field("des", &ContadorPn::des).required().field("sum", &ContadorPn::sum);

  // Level exits and timed loaders.
  registry.add<cambioN>("cambioN")
      .scene("Nivel", &cambioN::Nivel)
      .field("Nivel1", &cambioN::Nivel1)
      .sceneOp("CargaNivel", &cambioN::CargaNivel);
  // Nivel is used only while C2 is false; the chapter-two scene is named in code and is no field.
  registry.add<carga>("carga").scene("Nivel", &carga::Nivel).sceneOp("CargaNivel", &carga::CargaNivel);
  // Has no scene field because the scene comes from the checkpoint table in code.
  registry.add<Pcarga>("Pcarga").sceneOp("CargaNivel", &Pcarga::CargaNivel);
  // t is the delay, not the running timer, which is private. With t left at 0 the chapter is
  // marked in the first frame.
  registry.add<Fecha>("Fecha")
      .scene("Nivel", &Fecha::Nivel)
      .field("t", &Fecha::t)
      .sceneOp("CargaNivel", &Fecha::CargaNivel);
  // Shares its field names with Fecha but no base class, so its members are bound separately; a
  // field added to one is not added to the other.
  registry.add<Fecha2>("Fecha2")
      .scene("Nivel", &Fecha2::Nivel)
      .field("t", &Fecha2::t)
      .sceneOp("CargaNivel", &Fecha2::CargaNivel);

  // Camera-switch story scenes.
  registry.add<voltea>("voltea")
      .field("camara1", &voltea::camara1).required()
      .field("camara2", &voltea::camara2).required()
      .field("personaje1", &voltea::personaje1).required()
      .field("personaje2", &voltea::personaje2).required()
      .field("este", &voltea::este).required()
      .field("ojos", &voltea::ojos).required()
      .field("pp", &voltea::pp).required();
  // The field pasos belongs to this class and has nothing to do with the behaviour class pasos
  // registered near the end.
  registry.add<volteaarriba>("volteaarriba")
      .field("camara1", &volteaarriba::camara1).required()
      .field("camara2", &volteaarriba::camara2).required()
      .field("personaje1", &volteaarriba::personaje1).required()
      .field("personaje2", &volteaarriba::personaje2).required()
      .field("este", &volteaarriba::este).required()
      .field("picos", &volteaarriba::picos).required()
      .field("pasos", &volteaarriba::pasos).required();
  // llave is the only field in this entry that is not marked required.
  registry.add<A_animacion>("A_animacion")
      .field("camara1", &A_animacion::camara1).required()
      .field("camara2", &A_animacion::camara2).required()
      .field("personaje1", &A_animacion::personaje1).required()
      .field("personaje2", &A_animacion::personaje2).required()
      .field("este", &A_animacion::este).required()
      .field("esteotro", &A_animacion::esteotro).required()
      .field("pasos", &A_animacion::pasos).required()
      .field("ambiente", &A_animacion::ambiente).required()
      .field("llave", &A_animacion::llave);
  // Each call pairs a name with its own member, so listing musica2 before musica1 does not swap
  // them. Only t is left unmarked.
  registry.add<ACRI>("ACRI")
      .field("cri", &ACRI::cri).required()
      .field("camara", &ACRI::camara).required()
      .field("camara2", &ACRI::camara2).required()
      .field("personaje", &ACRI::personaje).required()
      .field("este", &ACRI::este).required()
      .field("pasos", &ACRI::pasos).required()
      .field("musica2", &ACRI::musica2).required()
      .field("musica1", &ACRI::musica1).required()
      .field("t", &ACRI::t);
  // act is marked required here, whereas the act of inicio is a plain flag that starts as false.
  registry.add<abre1>("abre1")
      .field("puerta", &abre1::puerta).required()
      .field("este", &abre1::este).required()
      .field("anuncio", &abre1::anuncio).required()
      .field("act", &abre1::act).required()
      .field("num", &abre1::num);
  registry.add<abrep2>("abrep2")
      .field("aparece1", &abrep2::aparece1).required()
      .field("camara1", &abrep2::camara1).required()
      .field("camara2", &abrep2::camara2).required()
      .field("vidap", &abrep2::vidap)
      .field("p", &abrep2::p);
  // The count and its flag are private in this class, so a level cannot start the reveal partway
  // through.
  registry.add<apreceLVL>("apreceLVL")
      .field("aparece1", &apreceLVL::aparece1).required()
      .field("aparece2", &apreceLVL::aparece2).required()
      .field("aparece3", &apreceLVL::aparece3).required()
      .field("aparece4", &apreceLVL::aparece4).required()
      .field("camara1", &apreceLVL::camara1)
      .field("camara2", &apreceLVL::camara2);
  // Only explosion and desaparece are marked required; the four objects are not, unlike those of
  // apreceLVL.
  registry.add<apareceparte2>("apareceparte2")
      .field("aparece1", &apareceparte2::aparece1)
      .field("aparece2", &apareceparte2::aparece2)
      .field("aparece3", &apareceparte2::aparece3)
      .field("aparece4", &apareceparte2::aparece4)
      .field("explosion", &apareceparte2::explosion).required()
      .field("camara1", &apareceparte2::camara1)
      .field("camara2", &apareceparte2::camara2)
      .field("desaparece", &apareceparte2::desaparece).required();
  // act and t are bound, so a level can begin inside the opening: with act true and t at 5, three
  // seconds remain before the switch at 8.
  registry.add<inicio>("inicio")
      .field("anima", &inicio::anima).required()
      .field("este", &inicio::este).required()
      .field("mounstro", &inicio::mounstro).required()
      .field("camara", &inicio::camara).required()
      .field("main", &inicio::main).required()
      .field("aparece22", &inicio::aparece22).required()
      .field("controlador", &inicio::controlador).required()
      .field("fog", &inicio::fog).required()
      .field("act", &inicio::act)
      .field("t", &inicio::t);
  // check is the one field here not marked required.
  registry.add<aparece_o>("aparece_o")
      .field("ojo1", &aparece_o::ojo1).required()
      .field("ojo2", &aparece_o::ojo2).required()
      .field("tre", &aparece_o::tre).required()
      .field("per", &aparece_o::per).required()
      .field("pata", &aparece_o::pata).required()
      .field("check", &aparece_o::check);
  // read and tiempo can be set by a level, but act cannot: onStart derives it from key 1. With
  // read set to true the 1.5 s count runs without any entry.
  registry.add<quitaGli>("quitaGli")
      .field("quita", &quitaGli::quita).required()
      .field("este", &quitaGli::este).required()
      .field("camra1", &quitaGli::camra1).required()
      .field("camara2", &quitaGli::camara2).required()
      .field("read", &quitaGli::read)
      .field("tiempo", &quitaGli::tiempo);

  // Explosions, kill zones, fire and footsteps.
  registry.add<Control_explo>("Control_explo").field("explosion", &Control_explo::explosion).required();
  // The class explosion is a timed behaviour, while the fields called explosion in other entries
  // are references to objects.
  registry.add<explosion>("explosion").field("explo", &explosion::explo).required().field("mounstro", &explosion::mounstro).required();
  // Its flag and timer are private, so only an enemy's touch can start the half second.
  registry.add<tocaenemigo>("tocaenemigo")
      .field("desaparece", &tocaenemigo::desaparece).required()
      .field("explosion", &tocaenemigo::explosion).required();
  // The tag it reacts to is fixed in code; a level chooses only the object to hide.
  registry.add<muereM>("muereM").field("este", &muereM::este).required();
  // No fire is marked required, because a level with only part1 set uses fuego1 to fuego3 and
  // onStart leaves the other three untouched.
  registry.add<prende_fuego>("prende_fuego")
      .field("fuego1", &prende_fuego::fuego1)
      .field("fuego2", &prende_fuego::fuego2)
      .field("fuego3", &prende_fuego::fuego3)
      .field("fuego4", &prende_fuego::fuego4)
      .field("fuego5", &prende_fuego::fuego5)
      .field("fuego6", &prende_fuego::fuego6)
      .field("part1", &prende_fuego::part1)
      .field("part2", &prende_fuego::part2);
  // The mark covers the object only; whether it has an audio source is checked when a floor
  // enters.
  registry.add<pasos>("pasos").field("camina", &pasos::camina).required();
  // An empty class has no fields to bind, but levels that place it still need its name. It is a
  // different class from Control_explo.
  registry.add<controlexplo>("controlexplo");
}
