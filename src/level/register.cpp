/*
 * Tells the host's registry which level classes there are, under which names, and what each
 * expects of the object it sits on. Each class gets one chain: its name, the parts, tag or layer
 * its object should have, then its fields, tied to members by pointer, and its operations. No
 * class is run from here; the behaviour lies in the classes' own start, frame and trigger methods.
 * Times and conditions quoted in the texts are therefore copies, and a change to a class has to be
 * carried over to its text by hand.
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

// Within a chain, a word such as required or about belongs to the field, scene or operation named
// just before it; before the first of these it belongs to the class. A new field put between
// another field and its text would take that text over. The quoted names are separate from the C++
// names: renaming a member changes the pointer, not the name in quotes.
void registerLevelClasses(host::Registry& registry) {
  // Show/hide triggers.
  registry.add<Desaparece>("Desaparece").about("a trigger area that hides an object when the character enters").carries(host::Part::Trigger, "the character is noticed when it walks into this trigger area").field("des", &Desaparece::des).required().about("hidden when the character enters");
  // The same effect as aparece_doble below, two objects hidden and one shown, but with other field
  // names: desa1 and desa2 here, desaparece and desaparece2 there. Changing an object from one
  // class to the other means renaming its fields too.
  registry.add<desaparece_Doble>("desaparece_Doble").about("a trigger area that hides two objects and shows one").carries(host::Part::Trigger, "the character is noticed when it walks into this trigger area")
      .field("desa1", &desaparece_Doble::desa1).required().about("hidden when the character enters")
      .field("desa2", &desaparece_Doble::desa2).required().about("hidden when the character enters")
      .field("aparece", &desaparece_Doble::aparece).required().about("shown when the character enters");
  // A floor sets this one off as well, so a floor and this area meeting is enough to swap the two
  // objects before the player has come near. Use another of these classes where only the player
  // should count.
  registry.add<aparec_sencillo>("aparec_sencillo").about("a trigger area that shows one object and hides another when the character (or a floor) enters").carries(host::Part::Trigger, "the character is noticed when it walks into this trigger area")
      .field("aparece", &aparec_sencillo::aparece).required().about("shown when the character enters")
      .field("desaparece", &aparec_sencillo::desaparece).required().about("hidden when the character enters");
  // If one object is given both as aparece and as one of the two to hide, it ends up in the state
  // set by whichever step the class runs last, not by the order of the fields here.
  registry.add<aparece_doble>("aparece_doble").about("a trigger area that shows one object and hides two").carries(host::Part::Trigger, "the character is noticed when it walks into this trigger area")
      .field("aparece", &aparece_doble::aparece).required().about("shown when the character enters")
      .field("desaparece", &aparece_doble::desaparece).required().about("hidden when the character enters")
      .field("desaparece2", &aparece_doble::desaparece2).required().about("hidden when the character enters");
  // The mirror of aparece_doble: two shown, one hidden. The names differ only in capitals and a
  // letter, and so do the fields, which start with a capital here (Aparece1, Desaparece), so a
  // mix-up is easy.
  registry.add<Apare_Doble>("Apare_Doble").about("a trigger area that shows two objects and hides one").carries(host::Part::Trigger, "the character is noticed when it walks into this trigger area")
      .field("Aparece1", &Apare_Doble::Aparece1).required().about("shown when the character enters")
      .field("Aparece2", &Apare_Doble::Aparece2).required().about("shown when the character enters")
      .field("Desaparece", &Apare_Doble::Desaparece).required().about("hidden when the character enters");
  // The single field is called aparece2 although there is no first one; the quoted name has to
  // stay as the member is spelled elsewhere in this chain.
  registry.add<apareceM2>("apareceM2").about("a trigger area that shows one object").carries(host::Part::Trigger, "the character is noticed when it walks into this trigger area").field("aparece2", &apareceM2::aparece2).required().about("shown when the character enters");
  // No trigger area is asked for, because the class overrides only onFrame: nothing has to touch
  // it.
  registry.add<DESTprim>("DESTprim").about("hides an object (the arrows of a first visit) in a level already played").field("desFlechas", &DESTprim::desFlechas).required().about("hidden once the game state says the level was played");

  // Pickups and counters.
  registry.add<llaves>("llaves")
      .about("one of the six numbered keys: taken when the character touches it, and kept out of the level once taken")
      .tagged("clock", "the character counts a key it touches by this tag")
      .onLayer("Pickup", "pickups are on the Pickup layer, which nothing stands on")
      .carries(host::Part::Trigger, "the character takes the key by walking into its trigger area")
      .field("llave", &llaves::llave).about("the key's number, 1 to 6")
      .field("lla", &llaves::lla).required().about("the key itself, hidden once taken")
      .field("des1", &llaves::des1).about("goes with keys 1 to 3").requiredWhile("llave", 1, 3).about("hidden with the key (keys 1 to 3)")
      .field("des2", &llaves::des2).about("goes with keys 1 to 3").requiredWhile("llave", 1, 3).about("hidden with the key (keys 1 to 3)");
  // Unlike a key, this pickup has no number and needs no tag. The charge has no upper bound, so
  // the number of pickups placed in a level decides how far it can grow. The field name starts
  // with a capital, unlike the este of other classes.
  registry.add<Fuerza>("Fuerza")
      .about("a power pickup: each one adds a step to the charge the character fires")
      .onLayer("Pickup", "pickups are on the Pickup layer, which nothing stands on")
      .carries(host::Part::Trigger, "the character takes the pickup by walking into its trigger area")
      .field("Este", &Fuerza::Este).required().about("the pickup, hidden once taken");
  // Pcarga looks a scene up by the checkpoint number in the game state and accepts 0 to 5, so the
  // numbers 1 to 5 named here fit its table, and 0 is left as the entry it falls back to. A sixth
  // checkpoint would need a sixth scene there first. The field pig holds state of the running
  // game, which is why it is not required.
  registry.add<V_Punto>("V_Punto").about("a chapter-two checkpoint: touched, it is where a game over resumes, and its fire is shown through a second camera").carries(host::Part::Trigger, "the character is noticed when it touches the checkpoint")
      .field("nivel", &V_Punto::nivel).about("the checkpoint's number, 1 to 5 (which scene a game over resumes in)")
      .field("fuego", &V_Punto::fuego).required().about("the fire, shown lit")
      .field("este", &V_Punto::este).required().about("the checkpoint's trigger object")
      .field("main", &V_Punto::main).required().about("the play camera")
      .field("camfuego", &V_Punto::camfuego).required().about("the camera that shows the fire for a moment")
      .field("pig", &V_Punto::pig).about("touched already (set by the game)");
  // The value replaces the mark, it is not added, whatever the name sum suggests: passing a mark
  // of 2 and then one of 5 leaves pn at 5, not 7. A mark whose sum is left out writes 0, so
  // passing it sets pn back.
  registry.add<ContadorPn>("ContadorPn")
      .about("a progress mark: writes its value into the level's mark pn when the character passes")
      .carries(host::Part::Trigger, "the character is noticed when it walks into this trigger area")
      .field("des", &ContadorPn::des).required().about("hidden when passed")
      .field("sum", &ContadorPn::sum).about("the value written into pn");

  // Level exits and timed loaders.
  registry.add<cambioN>("cambioN").about("a level exit or door: the character walking into its trigger area sets the next level's entry point and loads it")
      .scene("Nivel", &cambioN::Nivel).required().about("the scene to load")
      .field("Nivel1", &cambioN::Nivel1).about("the entry point there: \"0\" the default start, \".1\" to \".5\" the points a to e")
      .sceneOp("CargaNivel", &cambioN::CargaNivel).about("Loads the scene named");
  // A story card's loader waits for its texts to be read.
  constexpr const char* kLeer = "a story card's texts: the load waits until they are read, 0.3 s a word and at least 2.5 s";
  // Going on never shortens the wait below 2 s. For a card of 20 words the wait is 20 x 0.3 = 6 s:
  // asked at 0.5 s, the load comes at 2 s; asked at 3 s, it comes in the next frame, since the
  // timer is already past 2. The figure repeats the 2.0f passed in the loaders' onFrame and has to
  // change with it.
  constexpr const char* kSigue = "the player goes on: the load waits no longer than its own 2 s";
  // Nivel is not required because chapter two ignores it. The texts in leer need a Ui part because
  // words are counted from it: an object without one adds nothing, so a long card could be gone
  // after the 2.5 s minimum. With leer empty the wait is the plain 2 s. A card of 5 words gives
  // 1.5 s and is raised to 2.5 s.
  registry.add<carga>("carga").about("after 2 s loads \"chapter2\" while chapter two is played, else Nivel")
      .scene("Nivel", &carga::Nivel).about("the scene loaded outside chapter two")
      .field("leer", &carga::leer).needs(host::Part::Ui).about(kLeer)
      .op("Sigue", &carga::Sigue).about(kSigue)
      .sceneOp("CargaNivel", &carga::CargaNivel).about("Loads the scene named");
  // There is no scene to set here, as the target follows from the checkpoint in the game state.
  // CargaNivel goes round both the checkpoint and the wait: it loads the scene it is given at
  // once.
  registry.add<Pcarga>("Pcarga").about("after 2 s loads the scene of the last chapter-two checkpoint reached")
      .field("leer", &Pcarga::leer).needs(host::Part::Ui).about(kLeer)
      .op("Sigue", &Pcarga::Sigue).about(kSigue)
      .sceneOp("CargaNivel", &Pcarga::CargaNivel).about("Loads the scene named");
  // Nivel is only where the player goes next. The scene to resume from is not a field, so a level
  // cannot choose it. The delay t starts at 0, so a level that leaves it out asks for no wait.
  registry.add<Fecha>("Fecha").about("after t seconds marks chapter one reached, makes its first scene the one to resume and loads Nivel")
      .scene("Nivel", &Fecha::Nivel).about("the scene to load")
      .field("t", &Fecha::t).about("delay before the load, seconds")
      .sceneOp("CargaNivel", &Fecha::CargaNivel).about("Loads the scene named");
  // Has the same fields as Fecha; the class alone decides which chapter is marked. An object given
  // the wrong one of the two still loads its Nivel as set, so the mistake shows only in the saved
  // progress.
  registry.add<Fecha2>("Fecha2").about("after t seconds marks chapter two reached, makes its first scene the one to resume and loads Nivel")
      .scene("Nivel", &Fecha2::Nivel).about("the scene to load")
      .field("t", &Fecha2::t).about("delay before the load, seconds")
      .sceneOp("CargaNivel", &Fecha2::CargaNivel).about("Loads the scene named");

  // Camera-switch story scenes.
  registry.add<voltea>("voltea").about("a story moment: the character entering switches to a second camera for a few seconds").carries(host::Part::Trigger, "the character is noticed when it walks into this trigger area")
      .field("camara1", &voltea::camara1).required().about("the play camera, hidden for the 6 s the moment lasts")
      .field("camara2", &voltea::camara2).required().about("the moment's camera, shown for its 6 s")
      .field("personaje1", &voltea::personaje1).required().about("the playing character, hidden for the 6 s")
      .field("personaje2", &voltea::personaje2).required().about("the character's stand-in in the moment, shown for the 6 s")
      .field("este", &voltea::este).required().about("this trigger, hidden at the end so the moment plays once")
      .field("ojos", &voltea::ojos).required().about("the eyes, shown for the 6 s")
      .field("pp", &voltea::pp).required().about("hidden when the character enters, and left hidden");
  // The first five fields match those of voltea in name and meaning. The difference is in what is
  // left behind: the spikes come at the end of the 6 s and stay, while voltea's eyes are there
  // only during them. The field pasos is a sound object to hide, not the class pasos registered
  // further down.
  registry.add<volteaarriba>("volteaarriba").about("a story moment looking up: a second camera for a few seconds").carries(host::Part::Trigger, "the character is noticed when it walks into this trigger area")
      .field("camara1", &volteaarriba::camara1).required().about("the play camera, hidden for the 6 s the moment lasts")
      .field("camara2", &volteaarriba::camara2).required().about("the moment's camera, shown for its 6 s")
      .field("personaje1", &volteaarriba::personaje1).required().about("the playing character, hidden for the 6 s")
      .field("personaje2", &volteaarriba::personaje2).required().about("the character's stand-in in the moment, shown for the 6 s")
      .field("este", &volteaarriba::este).required().about("this trigger, hidden at the end so the moment plays once")
      .field("picos", &volteaarriba::picos).required().about("the spikes, shown at the end of the 6 s")
      .field("pasos", &volteaarriba::pasos).required().about("the footsteps sound, hidden when the character enters");
  // Besides the pickup, this is another way to come by a numbered key, and llave has to be one of
  // the six numbers the game state keeps a flag for. The two trigger objects part ways in time:
  // esteotro goes at the entry, este only at the end, yet both are gone from the start once the
  // key is held.
  registry.add<A_animacion>("A_animacion").about("a story moment that hands over a key through a second camera").carries(host::Part::Trigger, "the character is noticed when it walks into this trigger area")
      .field("camara1", &A_animacion::camara1).required().about("the play camera, hidden for the 3.6 s the moment lasts")
      .field("camara2", &A_animacion::camara2).required().about("the moment's camera, shown for its 3.6 s")
      .field("personaje1", &A_animacion::personaje1).required().about("the playing character, hidden for the 3.6 s")
      .field("personaje2", &A_animacion::personaje2).required().about("the character's stand-in in the moment, shown for the 3.6 s")
      .field("este", &A_animacion::este).required().about("this trigger, hidden at the end, or at the start when the key is already taken")
      .field("esteotro", &A_animacion::esteotro).required().about("hidden when the character enters, or at the start when the key is already taken")
      .field("pasos", &A_animacion::pasos).required().about("the footsteps sound, hidden when the character enters")
      .field("ambiente", &A_animacion::ambiente).required().about("the ambient sound, silent for the 3.6 s")
      .field("llave", &A_animacion::llave).about("key number, 1 to 6");
  // One value, t, sets how long the camera and the character are swapped, so changing it moves the
  // return of both together with the appearance of cri. The music is not part of that return:
  // musica1 stays hidden and musica2 goes on after the scene is over.
  registry.add<ACRI>("ACRI").about("a story moment with its own music through a second camera").carries(host::Part::Trigger, "the character is noticed when it walks into this trigger area")
      .field("cri", &ACRI::cri).required().about("shown when the moment ends")
      .field("camara", &ACRI::camara).required().about("the play camera, hidden for t seconds")
      .field("camara2", &ACRI::camara2).required().about("the moment's camera, shown for t seconds")
      .field("personaje", &ACRI::personaje).required().about("the playing character, hidden for t seconds")
      .field("este", &ACRI::este).required().about("this trigger, hidden at the end so the moment plays once")
      .field("pasos", &ACRI::pasos).required().about("the footsteps sound, hidden when the character enters")
      .field("musica2", &ACRI::musica2).required().about("the moment's music, shown from the entry on")
      .field("musica1", &ACRI::musica1).required().about("the level's music, hidden from the entry on")
      .field("t", &ACRI::t).about("length of the scene in seconds");
  // The entry has two outcomes, and the fields split between them: puerta serves the one with
  // enough keys, while anuncio, este and act serve the other. When the notice ends after 3 s, este
  // goes and act comes, so this trigger gives its notice once.
  registry.add<abre1>("abre1")
      .about("a door that opens when the character holds enough keys, else shows a notice for 3 s").carries(host::Part::Trigger, "the character is noticed when it walks into this trigger area")
      .field("puerta", &abre1::puerta).required().about("the door: hidden once enough keys are held")
      .field("este", &abre1::este).required().about("the trigger object, hidden after the notice")
      .field("anuncio", &abre1::anuncio).required().about("the notice, shown for 3 s without enough keys")
      .field("act", &abre1::act).required().about("shown when the notice ends")
      .field("num", &abre1::num).about("keys needed to open");
  // Asks for no trigger area, since the game state starts the moment and not a touch. The door
  // goes at 0.5 s, inside the camera's 0 to 1.5 s, which leaves 1 s to see it open. The limit
  // vidap is to be exceeded, not met: with 3, the fourth key opens the door, whereas num of abre1
  // is the number needed.
  registry.add<abrep2>("abrep2").about("a chapter-two door that opens through a second camera when the game state says so")
      .field("aparece1", &abrep2::aparece1).required().about("the door, hidden 0.5 s into the moment, or at once when it was opened before")
      .field("camara1", &abrep2::camara1).required().about("the play camera, hidden from 0 to 1.5 s of the moment")
      .field("camara2", &abrep2::camara2).required().about("the moment's camera, shown from 0 to 1.5 s")
      .field("vidap", &abrep2::vidap).about("keys to exceed")
      .field("p", &abrep2::p).about("which door: puerta1 when true, puerta2 when false");
  // The four steps at 1, 2, 3 and 4 s lie inside the camera's 0.5 to 4.2 s: the first comes 0.5 s
  // after the switch, the last 0.2 s before the switch back. A later fourth step would fall
  // outside the view. The scenery is required, as it also appears at once in a level where the
  // reveal was played before.
  registry.add<apreceLVL>("apreceLVL").about("shows a level's late scenery through a second camera when the game state says so")
      .field("aparece1", &apreceLVL::aparece1).required().about("shown 1 s into the reveal, or at once when it was played before")
      .field("aparece2", &apreceLVL::aparece2).required().about("shown 2 s into the reveal, or at once when it was played before")
      .field("aparece3", &apreceLVL::aparece3).required().about("shown 3 s into the reveal, or at once when it was played before")
      .field("aparece4", &apreceLVL::aparece4).required().about("shown 4 s into the reveal, or at once when it was played before")
      .field("camara1", &apreceLVL::camara1).about("the play camera, hidden from 0.5 to 4.2 s of the reveal")
      .field("camara2", &apreceLVL::camara2).about("the reveal's camera, shown from 0.5 to 4.2 s");
  // Runs to the same times as apreceLVL, but an enemy starts it, not the game state. What is
  // required is turned round as well: the explosion and the object to hide must be given, while
  // the scenery and both cameras may be left out.
  registry.add<apareceparte2>("apareceparte2").about("an enemy reaching this trigger shows scenery and an explosion through a second camera").carries(host::Part::Trigger, "an enemy is noticed when it runs into this trigger area")
      .field("aparece1", &apareceparte2::aparece1).about("shown 1 s after the enemy arrives")
      .field("aparece2", &apareceparte2::aparece2).about("shown 2 s after the enemy arrives")
      .field("aparece3", &apareceparte2::aparece3).about("shown 3 s after the enemy arrives")
      .field("aparece4", &apareceparte2::aparece4).about("shown 4 s after the enemy arrives")
      .field("explosion", &apareceparte2::explosion).required().about("shown when the enemy arrives")
      .field("camara1", &apareceparte2::camara1).about("the play camera, hidden from 0.5 to 4.2 s after the enemy arrives")
      .field("camara2", &apareceparte2::camara2).about("the reveal's camera, shown from 0.5 to 4.2 s")
      .field("desaparece", &apareceparte2::desaparece).required().about("hidden when the enemy arrives");
  // Two cameras besides the opening's own are involved: main goes at the entry, and camara, not
  // main, is shown after the opening. The clock is open to the level: t starts at 0, and a level
  // that sets it to 5 leaves 3 of the 8 seconds to play.
  registry.add<inicio>("inicio").about("the story moment that opens a level: a monster shown through a second camera").carries(host::Part::Trigger, "the character is noticed when it walks into this trigger area")
      .field("anima", &inicio::anima).required().about("the opening's camera or animation, shown from the entry for 8 s")
      .field("este", &inicio::este).required().about("this trigger, hidden after the 8 s so the opening plays once")
      .field("mounstro", &inicio::mounstro).required().about("the monster, shown after the 8 s")
      .field("camara", &inicio::camara).required().about("the play camera, shown after the 8 s")
      .field("main", &inicio::main).required().about("the camera the level starts with, hidden at the entry")
      .field("aparece22", &inicio::aparece22).required().about("shown after the 8 s")
      .field("controlador", &inicio::controlador).required().about("the touch controls, shown after the 8 s")
      .field("fog", &inicio::fog).required().about("the fog, hidden after the 8 s")
      .field("act", &inicio::act).about("the opening's clock runs; true in the file starts it without an entry")
      .field("t", &inicio::t).about("seconds the opening has played; the steps come at 8");
  // The guardian and the first eyes take turns: per is away for just the 7 s in which ojo1 is
  // there. The moment's end is a single point in time, at which tre and pata go as well.
  registry.add<aparece_o>("aparece_o").about("a story moment that shows the eyes in the dark").carries(host::Part::Trigger, "the character is noticed when it walks into this trigger area")
      .field("ojo1", &aparece_o::ojo1).required().about("the first eyes, shown from the entry for 7 s")
      .field("ojo2", &aparece_o::ojo2).required().about("the second eyes; shown and hidden again each frame, so never seen")
      .field("tre", &aparece_o::tre).required().about("hidden 7 s after the entry")
      .field("per", &aparece_o::per).required().about("the guardian, hidden from the entry and shown again after 7 s")
      .field("pata", &aparece_o::pata).required().about("hidden 7 s after the entry")
      .field("check", &aparece_o::check).about("the moment's clock runs; true in the file starts it without an entry");
  // The trigger is armed only if key 1 is held when the level loads, so taking that key and
  // walking in during the same visit does nothing until the next load. That arming flag is private
  // and not offered here; read is a different one, the running clock. A tiempo of 1 in the level
  // leaves 0.5 s. The field is spelled camra1, without the second a.
  registry.add<quitaGli>("quitaGli").about("a trigger that ends the glitch effect and switches back to the play camera").carries(host::Part::Trigger, "the character is noticed when it walks into this trigger area")
      .field("quita", &quitaGli::quita).required().about("the glitch, hidden 1.5 s after the entry, or at the start when this was played before")
      .field("este", &quitaGli::este).required().about("this trigger, hidden at the end, or at the start when this was played before")
      .field("camra1", &quitaGli::camra1).required().about("the play camera, hidden for the 1.5 s")
      .field("camara2", &quitaGli::camara2).required().about("the moment's camera, shown for the 1.5 s")
      .field("read", &quitaGli::read).about("the moment's clock runs; true in the file starts it without an entry")
      .field("tiempo", &quitaGli::tiempo).about("seconds the moment has played; the end comes at 1.5");

  // Explosions, kill zones, fire and footsteps.
  registry.add<Control_explo>("Control_explo").about("a trigger that shows an explosion when the character arrives").carries(host::Part::Trigger, "the character is noticed when it walks into this trigger area").field("explosion", &Control_explo::explosion).required().about("the explosion to show");
  // The count starts when something shows the object, for example Control_explo above, and pauses
  // while it is hidden: hidden after 0.4 s and shown again, it has 0.2 s left. As it is never
  // reset, a blast shown again after its 0.6 s is hidden almost at once, so one object serves for
  // one explosion.
  registry.add<explosion>("explosion").about("on an explosion: 0.6 s after it is first shown, hides the blast and a monster").field("explo", &explosion::explo).required().about("the blast, hidden at the end").field("mounstro", &explosion::mounstro).required().about("the monster, hidden at the end");
  // The 0.5 s run from the first touch, so further touches do not put the end off. If the object
  // shown also carries the class explosion, its own 0.6 s end about 0.1 s after desaparece has
  // gone.
  registry.add<tocaenemigo>("tocaenemigo").about("shows an explosion when an enemy touches it and hides an object 0.5 s later").carries(host::Part::Trigger, "an enemy is noticed when it runs into this trigger area")
      .field("desaparece", &tocaenemigo::desaparece).required().about("hidden 0.5 s after the first touch")
      .field("explosion", &tocaenemigo::explosion).required().about("shown at the touch");
  // Here este is the monster and not the trigger, as it is in most of the story moments. The
  // character walking into the area changes nothing; only the power counts.
  registry.add<muereM>("muereM")
      .about("a monster's hit area: the character's power removes the monster")
      .carries(host::Part::Trigger, "the power is noticed when it enters this trigger area")
      .field("este", &muereM::este).required().about("the monster, hidden when the power hits");
  // Works at level start alone, so a key taken during a visit gets its fire at the next load. Both
  // parts start as false, and an object with neither set lights nothing. No fire is required
  // because one object may cover just half the keys: with part1 set and keys 2 and 5 taken, fuego2
  // is lit and key 5 is left to an object with part2.
  registry.add<prende_fuego>("prende_fuego").about("at level start lights one fire for each numbered key already taken")
      .field("fuego1", &prende_fuego::fuego1).about("the fire of key 1")
      .field("fuego2", &prende_fuego::fuego2).about("the fire of key 2")
      .field("fuego3", &prende_fuego::fuego3).about("the fire of key 3")
      .field("fuego4", &prende_fuego::fuego4).about("the fire of key 4")
      .field("fuego5", &prende_fuego::fuego5).about("the fire of key 5")
      .field("fuego6", &prende_fuego::fuego6).about("the fire of key 6")
      .field("part1", &prende_fuego::part1).about("this one covers keys 1 to 3")
      .field("part2", &prende_fuego::part2).about("this one covers keys 4 to 6");
  // It is the floor that is noticed, not the character, so the floor's tag decides whether there
  // is a sound. A step comes on entering; resting on the same floor gives no further one.
  registry.add<pasos>("pasos")
      .about("plays a footstep whenever a floor (tag \"piso\") enters its trigger area")
      .carries(host::Part::Trigger, "a floor is noticed when it enters this trigger area")
      .field("camina", &pasos::camina).required().about("the object whose sound is the footstep");
  // Not to be confused with Control_explo, which differs only by a capital and an underscore and
  // does show an explosion. The class is empty, but its name has to stay registered as long as
  // objects in the levels carry it.
  registry.add<controlexplo>("controlexplo").about("does nothing: a marker some explosions carry");
}
