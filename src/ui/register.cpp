/*
 * Describes the UI behaviours to the host registry. Each add pairs a C++ class with a string name,
 * and the calls chained to it attach descriptions, member pointers for fields and method pointers
 * for operations. An about call describes whatever was added just before it, be it class, field or
 * operation, so its place in the chain matters. Hooks such as onStart and onFrame, private members
 * and the static pause flags are left out of the lists.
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

// An operation that loads the scene named by its argument is added with sceneOp, the rest with op.
// The same method name can therefore differ by class: CargaNivel is a sceneOp in
// iniciocontrolador, continuar and ControladorVidas, but a plain op in pausa, where it takes no
// argument and goes to the main menu.
void registerUiClasses(host::Registry& registry) {
  // Main menu and chapter index.
  registry.add<iniciocontrolador>("iniciocontrolador")
      .about("the main menu's buttons: play, the chapter index, credits and options")
      .op("start", &iniciocontrolador::start).about("Play: the chapter-two tutorial once after chapter one, otherwise the level to resume. A button operation, not the host's start hook")
      .sceneOp("CargaNivel", &iniciocontrolador::CargaNivel).about("Loads the scene named")
      .op("inidice", &iniciocontrolador::inidice).about("Loads \"indice\", the chapter index")
      .op("cre", &iniciocontrolador::cre).about("Loads \"creditos\"")
      .op("op", &iniciocontrolador::op).about("Loads \"options\"");
  // CargaNivel1 takes a string yet is a plain op, since the ignored argument need not name a
  // scene. The choice sip makes rests on the NR2 flag that pausa writes: pausaR clears it, pausaR2
  // sets it when opening a pause, and pausa::CargaNivel leaves it alone, so it survives the way
  // from a paused level through the main menu to this index.
  registry.add<C_inidice>("C_inidice")
      .about("the chapter index: shows the completed chapters and restarts one")
      .field("boton", &C_inidice::boton).required().about("chapter one's button, shown once chapter one is completed")
      .field("puntuacion", &C_inidice::puntuacion).required().about("chapter one's rating, shown once chapter one is completed")
      .field("boton2", &C_inidice::boton2).required().about("chapter two's button, shown once chapter two is completed")
      .field("puntuacion2", &C_inidice::puntuacion2).required().about("chapter two's rating, shown once chapter two is completed")
      .op("CargaNivel1", &C_inidice::CargaNivel1).about("Loads \"WN1\"; the argument is ignored")
      .op("CargaNivel2", &C_inidice::CargaNivel2).about("Loads \"chapter2\", which resumes chapter two at its last checkpoint")
      .op("Menu", &C_inidice::Menu).about("Loads \"inicio\", the main menu")
      .op("sip", &C_inidice::sip).about("Restarts chapter two when the last pause was a chapter-two pause, otherwise chapter one");
  // The two operations differ only in the case of the first letter. Both strings must stay,
  // because a button bound to one spelling is not served by the other.
  registry.add<REturM>("REturM")
      .about("a button back to the main menu").op("menu", &REturM::menu).about("Loads \"inicio\", the main menu").op("Menu", &REturM::Menu).about("As menu");
  // Both references are required because the mute swaps one control for the other: sound off shows
  // aparece and hides desaparece, sound on does the reverse.
  registry.add<Botones>("Botones")
      .about("a screen's buttons: skip, the tutorial and the sound mute")
      .field("aparece", &Botones::aparece).required().about("the muted-sound control, shown while the sound is off")
      .field("desaparece", &Botones::desaparece).required().about("the sound-on control, hidden while the sound is off")
      .op("skip", &Botones::skip).about("Loads \"opciones\"")
      .op("tu", &Botones::tu).about("Loads \"Test\", the screen that explains the HUD")
      .op("mute", &Botones::mute).about("Turns the sound off, or on again; aparece shows while it is off, desaparece while it plays");
  // The class offers no operation that starts time again, so that is left to other code;
  // pausa::Resume and pausa::CargaNivel both set the time scale back to 1.
  registry.add<para>("para")
      .about("a button that stops game time").op("p", &para::p).about("Stops game time (time scale 0)");
  // The class body is empty, so there are no fields or operations to list; the entry only makes
  // the name known to the registry.
  registry.add<C_Final>("C_Final")
      .about("no effect in play");

  // Pause.
  registry.add<pausa>("pausa")
      .about("a level's pause button: freezes game time and shows the pause panel, and back")
      .field("canpausa", &pausa::canpausa).required().about("the pause panel")
      .field("can", &pausa::can).required().about("the in-game controls")
      .op("pausaR", &pausa::pausaR).about("Opens the pause (game time stopped, the panel shown, the controls hidden), or closes it when open; either way a restart from the chapter index is chapter one's (NR2 cleared)")
      .op("pausaR2", &pausa::pausaR2).about("As pausaR, and a pause opened here belongs to chapter two (NR2), which the chapter restart reads")
      .op("CargaNivel", &pausa::CargaNivel).about("Leaves the pause to the main menu");
  // Shares the operation name pausaR with pausa but not its flag: each class has its own static
  // jp, so a pause opened by one does not count as open for the other. This one has no panels to
  // swap and leaves NR2 alone.
  registry.add<funcioncompra>("funcioncompra")
      .about("a pause toggle of the purchase screen").op("pausaR", &funcioncompra::pausaR).about("Stops game time, or starts it again when its own pause is open");

  // HUD indicators.
  registry.add<Vidas>("Vidas")
      .about("the lives indicator: a sprite per number of spare lives").carries(host::Part::Ui, "it shows its value as the image of its own UI control")
      .field("corazones", &Vidas::corazones).about("sprite n shows n spare lives (0 to 5); sprite 8 in free-death mode")
      .field("v1", &Vidas::v1).required().about("shown when a level starts with no spare lives, hidden in free-death mode")
      .op("CambioVida", &Vidas::CambioVida).about("Shows sprite n of corazones");
  // The array is not marked required, and IndicadorSprite copes with a short one: with 4 sprites,
  // values 0 to 3 show, while 4 blanks the image and logs a single warning.
  registry.add<Btn_fuerza>("Btn_fuerza")
      .about("the power indicator: a sprite per step of charge").carries(host::Part::Ui, "it shows its value as the image of its own UI control").field("forse", &Btn_fuerza::forse).about("sprite n shows a power charge of n, from 0").op("Cambiofuerza", &Btn_fuerza::Cambiofuerza).about("Shows sprite n of forse");
  // Built like Btn_fuerza, over its own array. Sprite 0 has to stand for no keys, since counting
  // starts there and the array index is the value itself, with no offset.
  registry.add<C_Llaves>("C_Llaves")
      .about("the keys indicator: a sprite per number of keys held").carries(host::Part::Ui, "it shows its value as the image of its own UI control").field("clocky", &C_Llaves::clocky).about("sprite n shows n keys held, from 0").op("Cambioclock", &C_Llaves::Cambioclock).about("Shows sprite n of clocky");
  // The array needs five sprites, 0 to 4. Cambiocal takes the sprite index, not the counter: three
  // game overs rate as sprite 2, whereas Cambiocal(3) shows the sprite for 6 or 7. finDePartida
  // adds to this chapter's counter when C2 is false.
  registry.add<Ccali>("Ccali")
      .about("chapter one's rating: a sprite per rating").carries(host::Part::Ui, "it shows its value as the image of its own UI control").field("cali", &Ccali::cali).about("by chapter one's game overs: sprite 0 for none, 1 for 1 or 2, 2 for 3 to 5, 3 for 6 or 7, 4 for 8 or more").op("Cambiocal", &Ccali::Cambiocal).about("Shows sprite n of cali");
  // Same scale as Ccali, over the counter that finDePartida raises while C2 is true. Each class
  // holds its own sprite array and its own indicator, so a missing sprite is warned about
  // separately for each.
  registry.add<cali2>("cali2")
      .about("chapter two's rating: a sprite per rating").carries(host::Part::Ui, "it shows its value as the image of its own UI control").field("cali", &cali2::cali).about("by chapter two's game overs: sprite 0 for none, 1 for 1 or 2, 2 for 3 to 5, 3 for 6 or 7, 4 for 8 or more").op("Cambiocal", &cali2::Cambiocal).about("Shows sprite n of cali");
  // Here needs puts the UI requirement on the object that texto refers to; the indicators above
  // use carries instead, because they draw on their own object.
  registry.add<puntuaciotxt>("puntuaciotxt")
      .about("a chapter's game-over counter written as a number").field("texto", &puntuaciotxt::texto).required().needs(host::Part::Ui).about("a text label");
  // Read the texts by mark rather than by object. At 0 both primero and segundo show, at 1 only
  // primero remains of the two, and at 2 both are hidden along with este. From mark 1 on, pw1 is
  // shown and pw2 hidden.
  registry.add<ControlPN>("ControlPN")
      .about("a level's set-up from its progress mark pn: which objects and cameras show")
      .field("primero", &ControlPN::primero).required().about("shown at progress mark 0 and 1, hidden at 2")
      .field("segundo", &ControlPN::segundo).required().about("shown at progress mark 0, hidden at 1 and 2")
      .field("este", &ControlPN::este).required().about("hidden at progress mark 2")
      .field("c1", &ControlPN::c1).required().about("hidden at progress mark 1")
      .field("c2", &ControlPN::c2).required().about("hidden at progress mark 2")
      .field("pw1", &ControlPN::pw1).required().about("shown at progress mark 1 and 2")
      .field("pw2", &ControlPN::pw2).required().about("hidden at progress mark 1 and 2")
      .field("mue", &ControlPN::mue).required().about("shown at progress mark 1")
      .field("qui", &ControlPN::qui).required().about("hidden at progress mark 2");

  // Continue and game over.
  registry.add<continuar>("continuar")
      .about("the continue screen's countdown: a sprite a second, then game over").carries(host::Part::Ui, "it shows its value as the image of its own UI control")
      .field("tiem", &continuar::tiem).about("length of the countdown in seconds")
      .field("Btnvideo", &continuar::Btnvideo).required().about("the watch-a-video button, hidden after two rewarded videos since the last game over")
      .field("conteo", &continuar::conteo).about("sprite n shown n seconds into the countdown (rounded), from 0")
      .op("Cambioconteo", &continuar::Cambioconteo).about("Shows sprite n of conteo")
      .sceneOp("CargaNivel", &continuar::CargaNivel).about("Loads the scene named");
  // Answering no ends the run through finDePartida, as the countdown in continuar does. That
  // function returns early once a scene request is pending, so a tap on no in the frame where the
  // countdown expires counts one game over, not two.
  registry.add<ControladorVidas>("ControladorVidas")
      .about("the continue screen's yes and no buttons")
      .op("si", &ControladorVidas::si).about("Loads \"compras\"; the game state is left alone")
      .op("no", &ControladorVidas::no).about("Declines the continue: a game over")
      .sceneOp("CargaNivel", &ControladorVidas::CargaNivel).about("Loads the scene named");

  // Options.
  registry.add<sensibilidad>("sensibilidad")
      .about("the options screen's tilt sensitivity slider and its number")
      .field("texto", &sensibilidad::texto).required().needs(host::Part::Ui).about("a text label")
      .field("intan", &sensibilidad::intan).required().needs(host::Part::Ui).about("a slider")
      .op("OnvalueChanged", &sensibilidad::OnvalueChanged).about("The slider's change handler")
      .op("restard", &sensibilidad::restard).about("Back to the default sensitivity");
}
