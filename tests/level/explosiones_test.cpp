/*
 * Checks explosions, monsters, fires and footsteps: what sets each off, how long the timed ones
 * last and which tags they ignore. Each test builds a small level from JSON text, touches the
 * trigger "t" with a tag or lets time pass, and then reads visibility, sound plays or log lines.
 * The two level texts kExplosion and kToca are shared by the timer tests and loaded together in
 * the time scale test, so their ids must not clash.
 */
#include <string>

#include "objetos.h"

namespace {

using testsupport::con;
using testsupport::esperaVisibles;
using testsupport::junta;
using testsupport::objetos;
using testsupport::TestWorld;

TEST(Control_explo, ThePlayerSetsOffTheExplosion) {
  for (const char* tag : {"Player", "Enemigo", "player"}) {
    SCOPED_TRACE(tag);
    TestWorld w;
    w.entra({objetos("-boom"), con("t", "Control_explo", R"("explosion":"#boom")")});
    w.frames(1);
    w.toca("t", tag);
    // One comparison covers both outcomes: shown for the exact tag, still hidden for the other
    // two.
    EXPECT_EQ(w.shown("boom"), std::string(tag) == "Player");
  }
}

// The counting behaviour sits on "boom" while the objects it hides are separate, so a test can
// hide and show the counter without touching its targets.
const std::string kExplosion = junta({objetos("blast mon"), con("boom", "explosion", R"("explo":"#blast","mounstro":"#mon")")});

// The checks at 0.5 and 0.65 s enclose the 0.6 s limit.
TEST(explosion, HidesTheBlastAndTheMonsterAfter0_6SecondsShown) {
  TestWorld w;
  w.entra({kExplosion});
  w.seconds(0.5f);
  esperaVisibles(w, "blast mon");
  w.seconds(0.15f);
  esperaVisibles(w, "-blast -mon");
}

// The 0.4 s shown are kept through 3 s hidden: 0.1 more makes 0.5, still short of 0.6, and another
// 0.15 makes 0.65. A count that went on while hidden, or began again, would fail one of the two
// checks.
TEST(explosion, CountsOnlyWhileShownAndFromWhereItStopped) {
  TestWorld w;
  w.entra({kExplosion});
  w.seconds(0.4f);
  w.obj("boom").hide();
  w.seconds(3);
  w.obj("boom").show();
  w.seconds(0.1f);
  esperaVisibles(w, "blast mon");
  w.seconds(0.15f);
  esperaVisibles(w, "-blast -mon");
  // Once past its time, every later showing hides them in its first frame.
  w.obj("boom").hide();
  w.obj("blast").show();
  w.obj("mon").show();
  // This frame runs with boom still hidden, so the targets stay shown until boom returns with its
  // count already past the limit.
  w.frames(1);
  w.obj("boom").show();
  w.frames(1);
  esperaVisibles(w, "-blast -mon");
}

// The last argument places boom hidden. The first 2 s must not count, or the targets would be gone
// at the 0.5 s check.
TEST(explosion, AnExplosionPlacedHiddenStartsCountingWhenShown) {
  TestWorld w;
  w.entra({objetos("blast mon"), con("boom", "explosion", R"("explo":"#blast","mounstro":"#mon")", false)});
  w.seconds(2);
  w.obj("boom").show();
  w.seconds(0.5f);
  esperaVisibles(w, "blast mon");
  w.seconds(0.2f);
  esperaVisibles(w, "-blast -mon");
}

const std::string kToca = junta({objetos("des -estallido"), con("t", "tocaenemigo", R"("desaparece":"#des","explosion":"#estallido")")});

// Touches at 0 and 0.3 s. The object is still there at 0.45 s and gone at 0.55 s; a count
// restarted by the second touch would last until 0.8 s.
TEST(tocaenemigo, AnEnemyTouchShowsTheExplosionAndHidesTheObjectHalfASecondLater) {
  TestWorld w;
  w.entra({kToca});
  w.frames(1);
  w.toca("t", "Enemigo");
  EXPECT_TRUE(w.shown("estallido"));
  w.seconds(0.3f);
  w.toca("t", "Enemigo");  // does not start the count again
  w.seconds(0.15f);
  esperaVisibles(w, "des estallido");
  w.seconds(0.1f);
  esperaVisibles(w, "-des estallido");
  // A later enemy shows the explosion again and hides nothing new.
  w.obj("estallido").hide();
  w.toca("t", "Enemigo");
  w.frames(1);
  esperaVisibles(w, "estallido -des t");
}

TEST(tocaenemigo, ThePlayerPassingThroughDoesNothing) {
  TestWorld w;
  w.entra({kToca});
  w.frames(1);
  w.toca("t", "Player");
  w.seconds(1);
  esperaVisibles(w, "des -estallido");
}

// The touch comes before time stops, so estallido is already shown, but neither count may end
// during the frozen 3 s. Afterwards 0.7 s are enough for both the 0.6 s and the 0.5 s delay.
TEST(ExplosionTimers, StandStillAtTimeScaleZero) {
  TestWorld w;
  w.entra({kExplosion, kToca});
  w.frames(1);
  w.toca("t", "Enemigo");
  w.host.time().setTimeScale(0);
  w.seconds(3);
  esperaVisibles(w, "blast mon des estallido");
  w.host.time().setTimeScale(1);
  w.seconds(0.7f);
  esperaVisibles(w, "-blast -mon -des");
}

// The object removed is the one in este, not the trigger itself. "Poder" checks that case matters.
TEST(muereM, OnlyThePowerRemovesTheMonster) {
  for (const char* tag : {"poder", "Player", "Enemigo", "Poder"}) {
    SCOPED_TRACE(tag);
    TestWorld w;
    w.entra({objetos("monstruo"), con("t", "muereM", R"("este":"#monstruo")")});
    w.frames(1);
    w.toca("t", tag);
    EXPECT_EQ(w.shown("monstruo"), std::string(tag) != "poder");
  }
}

// part1 covers fires 1 to 3 and part2 fires 4 to 6. With keys 1, 3, 4 and 6, part1 alone lights f1
// and f3, part2 alone f4 and f6, and with both off nothing is lit.
TEST(prende_fuego, LightsAtStartTheFiresOfTheKeysTakenInItsHalves) {
  struct Caso {
    bool part1, part2;
    const char* fuegos;
  };
  // Keys 1, 3, 4 and 6 taken.
  for (const Caso c : {Caso{true, true, "f1 -f2 f3 f4 -f5 f6"}, Caso{true, false, "f1 -f2 f3 -f4 -f5 -f6"},
                       Caso{false, true, "-f1 -f2 -f3 f4 -f5 f6"}, Caso{false, false, "-f1 -f2 -f3 -f4 -f5 -f6"}}) {
    SCOPED_TRACE(std::string("part1 ") + (c.part1 ? "on" : "off") + ", part2 " + (c.part2 ? "on" : "off"));
    TestWorld w;
    w.entra(
        {objetos("-f1 -f2 -f3 -f4 -f5 -f6"),
         con("p", "prende_fuego",
             std::string(
                 R"("fuego1":"#f1","fuego2":"#f2","fuego3":"#f3","fuego4":"#f4","fuego5":"#f5","fuego6":"#f6","part1":)") +
                 (c.part1 ? "true" : "false") + ",\"part2\":" + (c.part2 ? "true" : "false"))});
    // Must come before the first frame, since keys are looked at once, at the start.
    for (int k : {1, 3, 4, 6}) w.llaveTomada(k) = true;
    w.frames(1);
    esperaVisibles(w, c.fuegos);
  }
}

// f2 is placed lit without its key and must stay so: a missing key doesn't put a fire out. The
// keys set after the first frame light nothing in the five that follow.
TEST(prende_fuego, KeysTakenLaterLightNothingAndNoFireIsPutOut) {
  TestWorld w;
  w.entra(
      {objetos("-f1 f2 -f3 -f4 -f5 -f6"),
       con("p", "prende_fuego",
           R"("fuego1":"#f1","fuego2":"#f2","fuego3":"#f3","fuego4":"#f4","fuego5":"#f5","fuego6":"#f6","part1":true,"part2":true)")});
  w.frames(1);
  for (int k = 1; k <= 6; ++k) w.llaveTomada(k) = true;
  w.frames(5);
  esperaVisibles(w, "-f1 f2 -f3 -f4 -f5 -f6");
}

// Of the five touches only the two exact "piso" count, so the expected number of plays is 2.
TEST(pasos, EveryFloorEntryPlaysAFootstep) {
  TestWorld w;
  w.entra({R"({"id":"sonido","audio":{"clip":"paso"}})", con("t", "pasos", R"("camina":"#sonido")")});
  w.frames(1);
  for (const char* tag : {"piso", "Player", "Piso", "piso", "Enemigo"}) w.toca("t", tag);
  EXPECT_EQ(w.obj("sonido").audio()->playCount, 2);
}

TEST(pasos, AFootstepObjectWithoutSoundIsReportedOnce) {
  TestWorld w;
  w.entra({objetos("mudo"), con("t", "pasos", R"("camina":"#mudo")")});
  w.frames(1);
  w.toca("t", "piso");
  w.toca("t", "piso");
  int errores = 0;
  // Counts error lines whatever their text, so an unrelated error in this level would fail the
  // test too.
  for (const auto& l : w.host.log().lines()) errores += l.level == host::LogLevel::Error;
  EXPECT_EQ(errores, 1);
}

}  // namespace
