/*
 * Runs timed story scenes in a headless world and checks which objects are shown at given moments.
 * The table in guiones() holds each scene's level text, starting state, trigger and expected
 * timetable. The StoryScenes tests loop over that table with arranca(), which loads the level,
 * sets the state, runs one frame and then fires the trigger. The tests after guion() pick a row by
 * class name, or build a variant level, to check keys, saved games, vibrations and log lines. Each
 * case builds its own TestWorld, so no case relies on what another left behind.
 */
#include <functional>
#include <string>
#include <vector>

#include "objetos.h"

namespace {

using testsupport::con;
using testsupport::esperaVisibles;
using testsupport::junta;
using testsupport::objetos;
using testsupport::TestWorld;

// One checkpoint of a timetable. Objects that visibles doesn't name are not checked, so a row
// lists just what matters at that moment.
struct Momento {
  float segundos;  // since the scene was set off
  std::string visibles;
};

// What a second touch in the middle of a scene does to its end: it moves to the full time after
// that touch, or it stays where the first touch put it. SinDisparo marks rows that start by
// themselves; the re-entry and tag tests skip them.
enum class Reentrada { ReiniciaElTiempo, NoLoReinicia, SinDisparo };

// One story scene: its level, what sets it off, its timetable seen from outside, and the object whose
// visibility tells whether its last step has run ("-t": t is hidden by then and shown before).
struct Guion {
  // Also the key that guion() searches for, so two rows with the same text would leave the second
  // one unreachable by name.
  const char* clase;
  std::string nivel;
  std::function<void(TestWorld&)> prepara;  // game state before the first frame
  // Runs after the first frame, and a second time in the re-entry test, so it must be repeatable.
  std::function<void(TestWorld&)> dispara;
  // Must be in ascending time, because the test waits for the difference between neighbours. The
  // first entry is also the state expected while time is frozen, and the last one the final state.
  std::vector<Momento> momentos;
  // Seconds from the trigger to the last step. The tests derive their waits from it, so it must
  // agree with the checkpoints around the end, such as 5.9 and 6.1 for 6.
  float fin;
  // A single id with an optional '-', in the form it has after the end; invierte() derives the
  // form it has before.
  std::string sonda;
  Reentrada reentrada;
};

// Touches the object "t", so a row that uses it must give its trigger that id.
auto porJugador = [](TestWorld& w) { w.toca("t", "Player"); };
// Serves both as an empty preparation and as the trigger of scenes that start without a touch.
auto nada = [](TestWorld&) {};

// Built on the first call and kept until the program ends, so references to its rows stay valid.
// Checkpoints sit closely around a step to pin its time: for A_animacion, 3.5 still expects the
// playing state and 3.7 the final one, with the step at 3.6.
const std::vector<Guion>& guiones() {
  static const std::vector<Guion> g = {
      {"voltea",
       junta({objetos("cam1 -cam2 per1 -per2 -ojos pp"),
              con("t", "voltea",
                  R"("camara1":"#cam1","camara2":"#cam2","personaje1":"#per1","personaje2":"#per2","este":"#t","ojos":"#ojos","pp":"#pp")")}),
       nada, porJugador,
       {{0.1f, "-pp -cam1 -per1 per2 ojos cam2 t"},
        {5.9f, "-pp -cam1 -per1 per2 ojos cam2 t"},
        {6.1f, "-per2 per1 cam1 -cam2 -ojos -t -pp"}},
       6, "-t", Reentrada::ReiniciaElTiempo},
      {"volteaarriba",
       junta({objetos("cam1 -cam2 per1 -per2 -picos pasos"),
              con("t", "volteaarriba",
                  R"("camara1":"#cam1","camara2":"#cam2","personaje1":"#per1","personaje2":"#per2","este":"#t","picos":"#picos","pasos":"#pasos")")}),
       nada, porJugador,
       {{0.1f, "-cam1 -per1 per2 cam2 -pasos -picos t"},
        {5.9f, "-cam1 -per1 per2 cam2 -pasos -picos t"},
        {6.1f, "-per2 per1 cam1 -cam2 picos -t -pasos"}},
       6, "-t", Reentrada::ReiniciaElTiempo},
      {"A_animacion",
       junta({objetos("cam1 -cam2 per1 -per2 otro pasos amb"),
              con("t", "A_animacion",
                  R"("camara1":"#cam1","camara2":"#cam2","personaje1":"#per1","personaje2":"#per2","este":"#t","esteotro":"#otro","pasos":"#pasos","ambiente":"#amb","llave":2)")}),
       nada, porJugador,
       {{0.1f, "-cam1 -amb -per1 per2 -otro cam2 -pasos t"},
        {3.5f, "-cam1 -amb -per1 per2 -otro cam2 -pasos t"},
        {3.7f, "-per2 per1 amb cam1 -cam2 -t -pasos -otro"}},
       3.6f, "-t", Reentrada::ReiniciaElTiempo},
      {"ACRI",
       junta({objetos("-cri cam -cam2 per pasos -m2 m1"),
              con("t", "ACRI",
                  R"("cri":"#cri","camara":"#cam","camara2":"#cam2","personaje":"#per","este":"#t","pasos":"#pasos","musica2":"#m2","musica1":"#m1","t":2.5)")}),
       nada, porJugador,
       {{0.1f, "-per -cam cam2 -pasos -m1 m2 -cri t"},
        {2.4f, "-per -cam cam2 -pasos -m1 m2 -cri t"},
        {2.6f, "per -cam2 cam cri -t m2 -m1 -pasos"}},
       2.5f, "-t", Reentrada::ReiniciaElTiempo},
      {"abre1",
       junta({objetos("puerta -anuncio -act"),
              con("t", "abre1", R"("puerta":"#puerta","este":"#t","anuncio":"#anuncio","act":"#act","num":3)")}),
       [](TestWorld& w) { w.estado().clock = 2; }, porJugador,
       {{0.1f, "puerta anuncio t -act"}, {2.9f, "puerta anuncio t -act"}, {3.1f, "-anuncio -t act puerta"}},
       3, "-t", Reentrada::NoLoReinicia},
      {"abrep2",
       junta({objetos("a1 cam1 -cam2"),
              con("t", "abrep2", R"("aparece1":"#a1","camara1":"#cam1","camara2":"#cam2","vidap":3,"p":true)")}),
       [](TestWorld& w) { w.estado().clock = 4; }, nada,
       {{0.1f, "-cam1 cam2 a1"}, {0.4f, "-cam1 cam2 a1"}, {0.6f, "-cam1 cam2 -a1"}, {1.4f, "-cam1 cam2 -a1"},
        {1.6f, "cam1 -cam2 -a1"}},
       1.5f, "cam1", Reentrada::SinDisparo},
      {"apreceLVL",
       junta({objetos("-a1 -a2 -a3 -a4 cam1 -cam2"),
              con("t", "apreceLVL",
                  R"("aparece1":"#a1","aparece2":"#a2","aparece3":"#a3","aparece4":"#a4","camara1":"#cam1","camara2":"#cam2")")}),
       [](TestWorld& w) { w.estado().clock = 2; }, nada,
       {{0.1f, "cam1 -cam2 -a1 -a2 -a3 -a4"}, {0.6f, "-cam1 cam2 -a1"}, {0.9f, "-a1"}, {1.1f, "a1 -a2"},
        {1.9f, "-a2"}, {2.1f, "a2 -a3"}, {3.1f, "a3 -a4"}, {4.1f, "a4 -cam1 cam2"}, {4.3f, "cam1 -cam2 a1 a2 a3 a4"}},
       4.2f, "cam1", Reentrada::SinDisparo},
      {"apareceparte2",
       junta({objetos("-a1 -a2 -a3 -a4 -boom des cam1 -cam2"),
              con("t", "apareceparte2",
                  R"("aparece1":"#a1","aparece2":"#a2","aparece3":"#a3","aparece4":"#a4","explosion":"#boom","camara1":"#cam1","camara2":"#cam2","desaparece":"#des")")}),
       nada, [](TestWorld& w) { w.toca("t", "Enemigo"); },
       {{0.1f, "boom -des cam1 -cam2 -a1"}, {0.4f, "cam1 -cam2"}, {0.6f, "-cam1 cam2 -a1"}, {0.9f, "-a1"},
        {1.1f, "a1 -a2"}, {1.9f, "-a2"}, {2.1f, "a2 -a3"}, {2.9f, "-a3"}, {3.1f, "a3 -a4"}, {3.9f, "-a4"},
        {4.1f, "a4 -cam1 cam2"}, {4.3f, "cam1 -cam2 a1 a2 a3 a4 boom -des"}},
       4.2f, "cam1", Reentrada::ReiniciaElTiempo},
      {"inicio",
       junta({objetos("-anima -mon -cam main -a22 -ctl fog"),
              con("t", "inicio",
                  R"("anima":"#anima","este":"#t","mounstro":"#mon","camara":"#cam","main":"#main","aparece22":"#a22","controlador":"#ctl","fog":"#fog")")}),
       nada, porJugador,
       {{0.1f, "-main anima -mon -cam -a22 -ctl fog t"},
        {7.9f, "-main anima -mon -cam -a22 -ctl fog t"},
        {8.1f, "-anima mon -fog a22 ctl cam -t -main"}},
       8, "-t", Reentrada::NoLoReinicia},
      {"aparece_o",
       junta({objetos("-ojo1 -ojo2 tre per pata"),
              con("t", "aparece_o", R"("ojo1":"#ojo1","ojo2":"#ojo2","tre":"#tre","per":"#per","pata":"#pata")")}),
       nada, porJugador,
       {{0.1f, "-per ojo1 ojo2 tre pata"}, {6.9f, "-per ojo1 ojo2 tre pata"}, {7.1f, "-ojo1 -ojo2 -tre per -pata"},
        {9.0f, "-ojo1 -ojo2 -tre per -pata"}},
       7, "per", Reentrada::NoLoReinicia},
      {"quitaGli",
       junta({objetos("quita cam1 -cam2"),
              con("t", "quitaGli", R"("quita":"#quita","este":"#t","camra1":"#cam1","camara2":"#cam2")")}),
       [](TestWorld& w) { w.llaveTomada(1) = true; }, porJugador,
       {{0.1f, "quita -cam1 cam2 t"}, {1.4f, "quita -cam1 cam2 t"}, {1.6f, "-quita -cam2 cam1 -t"}},
       1.5f, "-quita", Reentrada::ReiniciaElTiempo},
  };
  return g;
}

// The order matters. State is written before the first frame because some scenes read it just at
// load: quitaGli ignores key 1 if it is taken after that frame. The trigger comes last, when the
// behaviours have had a frame to start.
void arranca(TestWorld& w, const Guion& g) {
  w.entra({g.nivel});
  g.prepara(w);
  w.frames(1);
  g.dispara(w);
}

// Turns "-t" into "t" and "per" into "-per". Only the leading sign is flipped, so a list of
// several ids would not be inverted as a whole.
std::string invierte(const std::string& sonda) { return sonda[0] == '-' ? sonda.substr(1) : "-" + sonda; }

// One world walks through all the checkpoints of a row, so a step that is early, late or undone
// later shows up at the next checkpoint naming its object.
TEST(StoryScenes, EachTimetableAppliesItsStepsAtTheirTimes) {
  for (const auto& g : guiones()) {
    TestWorld w;
    arranca(w, g);
    // Time already played. Checkpoints count from the trigger while seconds() advances from now,
    // so voltea waits 0.1, then 5.8, then 0.2.
    float hecho = 0;
    for (const auto& m : g.momentos) {
      w.seconds(m.segundos - hecho);
      hecho = m.segundos;
      SCOPED_TRACE(std::string(g.clase) + " at " + std::to_string(m.segundos) + " s");
      esperaVisibles(w, m.visibles);
    }
  }
}

// The trigger's immediate step has run before time is frozen, so the scene must still match its
// first checkpoint after more than its full length. With time running again, the full length plus
// 0.2 s must bring it to the last checkpoint, which shows that freezing only paused it.
TEST(StoryScenes, NoTimetableAdvancesAtTimeScaleZero) {
  for (const auto& g : guiones()) {
    SCOPED_TRACE(g.clase);
    TestWorld w;
    arranca(w, g);
    w.host.time().setTimeScale(0);
    w.seconds(g.fin + 2);
    esperaVisibles(w, g.momentos.front().visibles);
    w.host.time().setTimeScale(1);
    w.seconds(g.fin + 0.2f);
    esperaVisibles(w, g.momentos.back().visibles);
  }
}

// The second touch comes at 60% of the scene. With fin 6 that is 3.6 s, and the first check falls
// at 6.15 s: a scene that kept its time has ended, a restarted one is only 2.55 s into its new
// count. The last check, at 9.75 s, is 6.15 s after the second touch, when both kinds must have
// ended.
TEST(StoryScenes, ASecondEntryRestartsTheTimeOfThoseThatResetIt) {
  for (const auto& g : guiones()) {
    // Their dispara does nothing, so there is no second entry to test.
    if (g.reentrada == Reentrada::SinDisparo) continue;
    SCOPED_TRACE(g.clase);
    TestWorld w;
    arranca(w, g);
    w.seconds(g.fin * 0.6f);
    g.dispara(w);
    // The extra 0.15 s puts the check past the end instead of exactly on it. For apareceparte2
    // this is 1.83 s into the new count, where its timetable still has cam1 hidden, as the
    // inverted probe expects.
    w.seconds(g.fin * 0.4f + 0.15f);  // the full time since the first entry
    esperaVisibles(w, g.reentrada == Reentrada::ReiniciaElTiempo ? invierte(g.sonda) : g.sonda);
    w.seconds(g.fin * 0.6f);  // the full time since the second entry
    esperaVisibles(w, g.sonda);
  }
}

// Wrong tags must leave the trigger shown, cause no vibration and save nothing, even after the
// scene's full length.
TEST(StoryScenes, OnlyTheirOwnTagSetsThemOff) {
  for (const auto& g : guiones()) {
    if (g.reentrada == Reentrada::SinDisparo) continue;
    SCOPED_TRACE(g.clase);
    TestWorld w;
    w.entra({g.nivel});
    // The state that arms the scene is still set, so that the tag alone is what keeps it from
    // starting. Without key 1, quitaGli would stay still whatever touched it.
    g.prepara(w);
    w.frames(1);
    // Must agree with the tag used in the row's dispara; a new row set off by another tag needs
    // its case here, or its own tag would be sent as a wrong one.
    const std::string propio = std::string(g.clase) == "apareceparte2" ? "Enemigo" : "Player";
    // "player" differs from the real tag only in case, so it checks that the comparison is exact.
    for (const char* tag : {"Player", "Enemigo", "player", "piso"})
      if (tag != propio) w.toca("t", tag);
    w.seconds(g.fin + 0.5f);
    EXPECT_TRUE(w.shown("t"));
    EXPECT_EQ(w.host.input().vibrations(), 0);
    EXPECT_FALSE(w.hayGuardado());
  }
}

// ----------------------------------------------------------------------------------------------------

const Guion& guion(const std::string& clase) {
  // Returns a reference into the static table, which outlives the calling test. Comparing with a
  // std::string compares the text, not the pointers.
  for (const auto& g : guiones())
    if (clase == g.clase) return g;
  // A misspelt class ends the test with its name, since there is no row to return a reference to.
  throw std::runtime_error("no script for " + clase);
}

// The row uses llave 2, so the entry must set clock2 and save. In a second world that key is held
// before the first frame: the trigger and otro are hidden at once and the cameras stay as placed.
TEST(A_animacion, RecordsItsKeyOnEntryAndIsGoneOnceTheKeyIsHeld) {
  {
    // The braces destroy this world before the next one is created, so the two never exist
    // together.
    TestWorld w;
    arranca(w, guion("A_animacion"));
    EXPECT_TRUE(w.estado().clock2);
    EXPECT_TRUE(w.hayGuardado());
  }
  TestWorld w;
  w.entra({guion("A_animacion").nivel});
  w.llaveTomada(2) = true;
  w.frames(1);
  esperaVisibles(w, "-t -otro cam1 -cam2");
}

// With llave 0 the scene must match none of the six keys, neither when reading them at load nor
// when recording one on entry.
TEST(A_animacion, WithANumberThatIsNoKeyItSavesAndPlaysButRecordsNothing) {
  TestWorld w;
  w.entra({objetos("cam1 -cam2 per1 -per2 otro pasos amb"),
                 con("t", "A_animacion",
                     R"("camara1":"#cam1","camara2":"#cam2","personaje1":"#per1","personaje2":"#per2","este":"#t","esteotro":"#otro","pasos":"#pasos","ambiente":"#amb","llave":0)")});
  // With all six held, a trigger that took 0 for one of them would be hidden in the first frame.
  for (int k = 1; k <= 6; ++k) w.llaveTomada(k) = true;
  w.frames(1);
  EXPECT_TRUE(w.shown("t"));
  // Cleared before the touch so that a flag set by the entry would stand out in the final loop.
  for (int k = 1; k <= 6; ++k) w.llaveTomada(k) = false;
  w.toca("t", "Player");
  EXPECT_TRUE(w.hayGuardado());
  esperaVisibles(w, "cam2 -cam1");
  for (int k = 1; k <= 6; ++k) EXPECT_FALSE(w.llaveTomada(k));
}

// After the end at 3.6 s, two of the objects hidden by the last step are shown by hand. A step
// that ran again in a later frame would hide them within the next second.
TEST(A_animacion, ItsLastStepRunsOnce) {
  TestWorld w;
  // este is another object here, so the behaviour keeps its hooks after the end.
  w.entra({objetos("cam1 -cam2 per1 -per2 otro pasos amb e"),
                 con("t", "A_animacion",
                     R"("camara1":"#cam1","camara2":"#cam2","personaje1":"#per1","personaje2":"#per2","este":"#e","esteotro":"#otro","pasos":"#pasos","ambiente":"#amb","llave":1)")});
  w.frames(1);
  w.toca("t", "Player");
  w.seconds(3.7f);
  esperaVisibles(w, "cam1 -cam2 -e");
  w.obj("cam2").show();
  w.obj("e").show();
  w.seconds(1);
  esperaVisibles(w, "cam2 e");
}

// The row asks for num 3, and reaching it is enough: clock 3 and 4 open the door, while 2 and 0
// give the notice and one vibration. Neither outcome saves.
TEST(abre1, EnoughKeysOpenTheDoorElseANoticeWithOneVibrationPerEntry) {
  struct Caso {
    int clock;
    bool abre;
  };
  for (const Caso c : {Caso{3, true}, Caso{4, true}, Caso{2, false}, Caso{0, false}}) {
    SCOPED_TRACE("clock " + std::to_string(c.clock));
    TestWorld w;
    w.entra({guion("abre1").nivel});
    w.estado().clock = c.clock;
    w.frames(1);
    w.toca("t", "Player");
    w.seconds(0.5f);
    if (c.abre) {
      esperaVisibles(w, "-puerta -anuncio t -act");
      // Shown by hand to check that the opened door is hidden again and doesn't stay back. The
      // five seconds also outlast the notice, whose ending would hide t and show act.
      w.obj("puerta").show();
      w.seconds(5);
      esperaVisibles(w, "-puerta -anuncio t -act");
      EXPECT_EQ(w.host.input().vibrations(), 0);
    } else {
      esperaVisibles(w, "puerta anuncio t -act");
      EXPECT_EQ(w.host.input().vibrations(), 1);
      // With the 0.5 s already played this makes 3.5 s, past the 3 s of the notice. The vibration
      // count must not have grown meanwhile.
      w.seconds(3);
      esperaVisibles(w, "puerta -anuncio -t act");
      EXPECT_EQ(w.host.input().vibrations(), 1);
    }
    EXPECT_FALSE(w.hayGuardado());
  }
}

// Touches at 0 and 1.5 s give two vibrations by 2.0 s. At 3.1 s the notice must be gone; had the
// second touch restarted it, it would last until 4.5 s.
TEST(abre1, ASecondEntryDuringTheNoticeVibratesAgainButDoesNotLengthenIt) {
  TestWorld w;
  w.entra({guion("abre1").nivel});
  w.estado().clock = 1;
  w.frames(1);
  w.toca("t", "Player");
  w.seconds(1.5f);
  w.toca("t", "Player");
  w.seconds(0.5f);
  EXPECT_EQ(w.host.input().vibrations(), 2);
  w.seconds(1.1f);
  esperaVisibles(w, "-anuncio -t act");
}

// No new touch follows the change from 2 to 3 keys: the next frame must open the door by itself.
// The further 5 s run past the notice's end, and t still shown with act hidden proves that this
// end no longer happens.
TEST(abre1, KeysThatArriveWhileTheNoticeShowsOpenTheDoorAndHideTheNotice) {
  TestWorld w;
  w.entra({guion("abre1").nivel});
  w.estado().clock = 2;
  w.frames(1);
  w.toca("t", "Player");
  w.seconds(1);
  esperaVisibles(w, "puerta anuncio t -act");
  w.estado().clock = 3;
  w.frames(1);
  esperaVisibles(w, "-puerta -anuncio t -act");
  w.seconds(5);
  esperaVisibles(w, "-puerta -anuncio t -act");
}

// Here equality is not enough, unlike in abre1: with vidap 3, clock 3 stays closed and 4 opens.
// The field p selects the flag recorded, puerta1 when true and puerta2 when false. Since cam1 is
// back in both outcomes after 2 s, a1 is what tells them apart.
TEST(abrep2, OpensOnlyWithMoreKeysThanVidapAndRecordsItsDoor) {
  struct Caso {
    int clock;
    bool p;
    bool abre;
  };
  for (const Caso c : {Caso{3, true, false}, Caso{2, false, false}, Caso{4, true, true}, Caso{4, false, true}}) {
    SCOPED_TRACE("clock " + std::to_string(c.clock) + (c.p ? ", puerta1" : ", puerta2"));
    TestWorld w;
    // The level is put together here because p varies by case; the raw text stops right after "p":
    // and the literal is appended.
    w.entra({objetos("a1 cam1 -cam2"),
                   con("t", "abrep2",
                       std::string(R"("aparece1":"#a1","camara1":"#cam1","camara2":"#cam2","vidap":3,"p":)") +
                           (c.p ? "true" : "false"))});
    w.estado().clock = c.clock;
    w.seconds(2);
    esperaVisibles(w, c.abre ? "cam1 -cam2 -a1" : "cam1 -cam2 a1");
    EXPECT_EQ(w.estado().puerta1, c.abre && c.p);
    EXPECT_EQ(w.estado().puerta2, c.abre && !c.p);
    EXPECT_EQ(w.hayGuardado(), c.abre);
  }
}

// At 1.4 s nothing is saved yet, and 0.2 s more crosses the 1.5 s mark.
TEST(abrep2, SavesInEveryFrameFromOneAndAHalfSecondsOn) {
  TestWorld w;
  w.entra({guion("abrep2").nivel});
  w.estado().clock = 4;
  w.seconds(1.4f);
  EXPECT_FALSE(w.hayGuardado());
  w.seconds(0.2f);
  for (int i = 0; i < 3; ++i) {
    // Forgetting the save before each frame makes hayGuardado() answer for that frame alone.
    w.olvidaGuardado();
    w.frames(1);
    EXPECT_TRUE(w.hayGuardado());
    esperaVisibles(w, "cam1 -cam2");
  }
}

// Seven keys would be enough to play the scene, but the recorded door takes precedence: a1 is
// hidden, cam1 stays on and nothing is saved.
TEST(abrep2, AnOpenedDoorStaysOpenWithoutPlayingAgain) {
  TestWorld w;
  w.entra({guion("abrep2").nivel});
  w.estado().clock = 7;
  w.estado().puerta1 = true;
  w.obj("a1").hide();
  w.frames(1);
  // Hidden before the first frame and shown after it, so the final check can't pass on the initial
  // state; the behaviour has to hide it again.
  w.obj("a1").show();
  w.seconds(2);
  esperaVisibles(w, "-a1 cam1 -cam2");
  EXPECT_FALSE(w.hayGuardado());
}

// Follows act from its starting value to false through the log, where each frame must leave
// exactly one line, "true" or "false".
TEST(apreceLVL, LogsActInEveryFrameAndRecordsTheReveal) {
  TestWorld w;
  w.entra({guion("apreceLVL").nivel});
  w.estado().clock = 2;
  // Done before any frame runs, so load messages don't count and the lines can be compared with
  // the frame count.
  w.host.log().clear();
  w.seconds(4.3f);
  // Read before the ten extra frames below, which are accounted for separately.
  const auto cuadros = static_cast<size_t>(w.host.time().frameCount());
  EXPECT_FALSE(w.estado().act);
  EXPECT_TRUE(w.estado().act2);
  EXPECT_TRUE(w.hayGuardado());
  size_t verdaderos = 0, falsos = 0;
  for (const auto& l : w.host.log().lines()) {
    ASSERT_EQ(l.level, host::LogLevel::Info);
    verdaderos += l.text == "true";
    falsos += l.text == "false";
  }
  w.olvidaGuardado();
  w.frames(10);
  // Counts the whole log again, including the lines already in falsos, hence the expected falsos +
  // 10.
  size_t falsosDespues = 0;
  for (const auto& l : w.host.log().lines()) falsosDespues += l.text == "false";
  EXPECT_EQ(verdaderos + falsos, cuadros);  // one line a frame
  EXPECT_EQ(falsosDespues, falsos + 10);
  EXPECT_FALSE(w.hayGuardado()) << "saves only once";
}

// Six seconds exceed the 4.2 s scene, so a reveal that was merely delayed would show. The flag act
// stays true, leaving the scene still to be played.
TEST(apreceLVL, FewerThanTwoKeysLeaveTheObjectsAsPlaced) {
  for (int clock : {0, 1}) {
    SCOPED_TRACE("clock " + std::to_string(clock));
    TestWorld w;
    w.entra({guion("apreceLVL").nivel});
    w.estado().clock = clock;
    w.seconds(6);
    esperaVisibles(w, "-a1 -a2 -a3 -a4 cam1 -cam2");
    EXPECT_TRUE(w.estado().act);
    EXPECT_FALSE(w.hayGuardado());
  }
}

// With act already false, the four objects appear in the first frame instead of one by one, and
// five more seconds bring neither a camera change nor a save, though the keys would suffice.
TEST(apreceLVL, OncePlayedTheObjectsAreShownAtLoad) {
  TestWorld w;
  w.entra({guion("apreceLVL").nivel});
  w.estado().act = false;
  w.estado().clock = 5;
  w.frames(1);
  esperaVisibles(w, "a1 a2 a3 a4 cam1 -cam2");
  w.seconds(5);
  esperaVisibles(w, "cam1 -cam2");
  EXPECT_FALSE(w.hayGuardado());
}

// The key is read at load, not at the touch. Three seconds are twice the scene's 1.5 s, so nothing
// can still be pending at the check.
TEST(quitaGli, IsArmedOnlyByKeyOneHeldAtLoad) {
  TestWorld w;
  w.entra({guion("quitaGli").nivel});
  w.frames(1);
  w.llaveTomada(1) = true;  // taken after the level started
  w.toca("t", "Player");
  w.seconds(3);
  esperaVisibles(w, "quita cam1 -cam2 t");
  EXPECT_FALSE(w.estado().Qp);
  EXPECT_FALSE(w.hayGuardado());
}

// The first world plays the scene and must set Qp and save. The second starts with both Qp and key
// 1: Qp wins, quita and the trigger are hidden in the first frame, and a touch changes nothing.
TEST(quitaGli, RecordsThatTheGlitchIsGoneAndNeverPlaysAgain) {
  {
    TestWorld w;
    arranca(w, guion("quitaGli"));
    w.seconds(1.6f);
    EXPECT_TRUE(w.estado().Qp);
    EXPECT_TRUE(w.hayGuardado());
  }
  TestWorld w;
  w.entra({guion("quitaGli").nivel});
  w.estado().Qp = true;
  w.llaveTomada(1) = true;
  w.frames(1);
  esperaVisibles(w, "-quita -t cam1 -cam2");
  w.toca("t", "Player");
  w.seconds(2);
  esperaVisibles(w, "-quita -t cam1 -cam2");
  EXPECT_FALSE(w.hayGuardado());
}

}  // namespace
