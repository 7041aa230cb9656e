/*
 * Registers the UI behaviours with the host, tying string names to classes, fields and methods.
 * Methods such as pausa::Pause dereference their object references without a null test, so those
 * fields are marked required(), and labels and sliders reached through ui() also carry
 * needs(host::Part::Ui). Sprite arrays are left optional, since IndicadorSprite copes with an
 * index outside them.
 */
#include "ui/register.h"

#include "ui/botones.h"
#include "ui/c_inidice.h"
#include "ui/calificaciones.h"
#include "ui/contadores_hud.h"
#include "ui/continuar.h"
#include "ui/control_pn.h"
#include "ui/controlador_vidas.h"
#include "ui/funcioncompra.h"
#include "ui/iniciocontrolador.h"
#include "ui/menu_botones.h"
#include "ui/pausa.h"
#include "ui/puntuaciotxt.h"
#include "ui/sensibilidad.h"
#include "ui/vidas.h"

void registerUiClasses(host::Registry& registry) {
  // Main menu and chapter index.
  registry.add<iniciocontrolador>("iniciocontrolador")
      .op("start", &iniciocontrolador::start)
      .sceneOp("CargaNivel", &iniciocontrolador::CargaNivel)
      .op("inidice", &iniciocontrolador::inidice)
      .op("cre", &iniciocontrolador::cre)
      .op("op", &iniciocontrolador::op);
  // CargaNivel1 takes a string but ignores it, so it is a plain op; sceneOp is used where the
  // argument is passed on to scenes().load().
  registry.add<C_inidice>("C_inidice")
      .field("boton", &C_inidice::boton).required()
      .field("puntuacion", &C_inidice::puntuacion).required()
      .field("boton2", &C_inidice::boton2).required()
      .field("puntuacion2", &C_inidice::puntuacion2).required()
      .op("CargaNivel1", &C_inidice::CargaNivel1)
      .op("CargaNivel2", &C_inidice::CargaNivel2)
      .op("Menu", &C_inidice::Menu)
      .op("sip", &C_inidice::sip);
  // The two names differ only in case and run the same code, so either binding works.
  registry.add<REturM>("REturM").op("menu", &REturM::menu).op("Menu", &REturM::Menu);
  // mute shows one of these objects and hides the other, so it needs both.
  registry.add<Botones>("Botones")
      .field("aparece", &Botones::aparece).required()
      .field("desaparece", &Botones::desaparece).required()
      .op("skip", &Botones::skip)
      .op("tu", &Botones::tu)
      .op("mute", &Botones::mute);
  registry.add<para>("para").op("p", &para::p);
  registry.add<C_Final>("C_Final");

  // Pause.
  registry.add<pausa>("pausa")
      .field("canpausa", &pausa::canpausa).required()
      .field("can", &pausa::can).required()
      .op("pausaR", &pausa::pausaR)
      .op("pausaR2", &pausa::pausaR2)
      .op("CargaNivel", &pausa::CargaNivel);
  // This pausaR flips funcioncompra::jp, not pausa::jp, so neither toggle notices a pause opened
  // by the other.
  registry.add<funcioncompra>("funcioncompra").op("pausaR", &funcioncompra::pausaR);

  // HUD indicators.
  registry.add<Vidas>("Vidas")
      .field("corazones", &Vidas::corazones)
      .field("v1", &Vidas::v1).required()
      .op("CambioVida", &Vidas::CambioVida);
  // With an empty `forse`, mostrar() clears the sprite and logs one warning.
  registry.add<Btn_fuerza>("Btn_fuerza").field("forse", &Btn_fuerza::forse).op("Cambiofuerza", &Btn_fuerza::Cambiofuerza);
  registry.add<C_Llaves>("C_Llaves").field("clocky", &C_Llaves::clocky).op("Cambioclock", &C_Llaves::Cambioclock);
  // Ccali and cali2 bind the same field and operation names; the class name alone decides whether
  // puntuacion1 or puntuacion2 is rated.
  registry.add<Ccali>("Ccali").field("cali", &Ccali::cali).op("Cambiocal", &Ccali::Cambiocal);
  registry.add<cali2>("cali2").field("cali", &cali2::cali).op("Cambiocal", &cali2::Cambiocal);
  // onStart writes through texto->ui() without a test, so the object must exist and have a UI
  // part.
  registry.add<puntuaciotxt>("puntuaciotxt").field("texto", &puntuaciotxt::texto).required().needs(host::Part::Ui);
  // Stage 0 touches only `primero` and `segundo`, but stages 1 and 2 between them use all nine,
  // and `pn` is known only at run time.
  registry.add<ControlPN>("ControlPN")
      .field("primero", &ControlPN::primero).required()
      .field("segundo", &ControlPN::segundo).required()
      .field("este", &ControlPN::este).required()
      .field("c1", &ControlPN::c1).required()
      .field("c2", &ControlPN::c2).required()
      .field("pw1", &ControlPN::pw1).required()
      .field("pw2", &ControlPN::pw2).required()
      .field("mue", &ControlPN::mue).required()
      .field("qui", &ControlPN::qui).required();

  // Continue and game over.
  registry.add<continuar>("continuar")
      .field("tiem", &continuar::tiem)
      .field("Btnvideo", &continuar::Btnvideo).required()
      .field("conteo", &continuar::conteo)
      .op("Cambioconteo", &continuar::Cambioconteo)
      .sceneOp("CargaNivel", &continuar::CargaNivel);
  registry.add<ControladorVidas>("ControladorVidas")
      .op("si", &ControladorVidas::si)
      .op("no", &ControladorVidas::no)
      .sceneOp("CargaNivel", &ControladorVidas::CargaNivel);

  // Options.
  registry.add<sensibilidad>("sensibilidad")
      .field("texto", &sensibilidad::texto).required().needs(host::Part::Ui)
      .field("intan", &sensibilidad::intan).required().needs(host::Part::Ui)
      .op("OnvalueChanged", &sensibilidad::OnvalueChanged)
      .op("restard", &sensibilidad::restard);
}
