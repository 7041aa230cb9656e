/*
 * Plays the llaves, Fuerza, V_Punto and ContadorPn behaviours in small JSON scenes and checks what
 * a touch leaves in the state, the save mark and the objects' visibility. A test enters a scene,
 * runs a frame, sends a touch with a tag through toca() and reads the result, sometimes after more
 * frames. State that a behaviour must find at its start is written between entra() and the first
 * frames(). olvidaGuardado() clears the save mark between touches, so that a later save shows by
 * itself.
 */
#include <string>

#include "objetos.h"

namespace {

using testsupport::con;
using testsupport::junta;
using testsupport::objeto;
using testsupport::TestWorld;

std::string llave(int n) {
  return junta({objeto("lla"), objeto("des1"), objeto("des2"),
                con("k", "llaves", "\"llave\":" + std::to_string(n) + R"(,"lla":"#lla","des1":"#des1","des2":"#des2")")});
}

TEST(llaves, AnEntrySetsOnlyItsOwnKeyFlagAndAlwaysSaves) {
  // The values -1, 0 and 7 match none of the flags 1 to 6, so they must leave every flag clear and
  // still save.
  for (int n : {-1, 0, 1, 2, 3, 4, 5, 6, 7}) {
    SCOPED_TRACE("llave " + std::to_string(n));
    TestWorld w;
    w.entra({llave(n)});
    w.frames(1);
    ASSERT_FALSE(w.hayGuardado());
    w.toca("k", "Player");
    EXPECT_TRUE(w.hayGuardado());
    for (int k = 1; k <= 6; ++k) EXPECT_EQ(w.llaveTomada(k), k == n) << "clock" << k;
    // The entry itself hides nothing.
    EXPECT_TRUE(w.shown("lla"));
  }
}

TEST(llaves, OnlyThePlayerTakesAKey) {
  TestWorld w;
  w.entra({llave(2)});
  w.frames(1);
  // The tag is compared with its case: "player" is not "Player".
  w.toca("k", "player");
  w.toca("k", "clock");
  w.frames(1);
  EXPECT_FALSE(w.estado().clock2);
  EXPECT_FALSE(w.hayGuardado());
  EXPECT_TRUE(w.shown("lla"));
}

TEST(llaves, ATakenKeyIsHiddenInTheFirstFrameOfALoadedLevel) {
  struct Caso {
    int llave;
    bool companerosOcultos;  // des1 and des2 go with the key
  };
  // Keys 5 and 6 hide their key object like key 4.
  for (const Caso c : {Caso{1, true}, Caso{2, true}, Caso{3, true}, Caso{4, false}, Caso{5, false}, Caso{6, false}}) {
    SCOPED_TRACE("llave " + std::to_string(c.llave));
    TestWorld w;
    w.entra({llave(c.llave)});
    // Set after the scene is entered but before its first frame, as if the key had been taken on
    // an earlier visit.
    w.llaveTomada(c.llave) = true;
    w.frames(1);
    EXPECT_FALSE(w.shown("lla"));
    EXPECT_EQ(w.shown("des1"), !c.companerosOcultos);
    EXPECT_EQ(w.shown("des2"), !c.companerosOcultos);
  }
}

TEST(llaves, AnotherKeysFlagHidesNothing) {
  TestWorld w;
  w.entra({llave(2)});
  for (int k : {1, 3, 4, 5, 6}) w.llaveTomada(k) = true;
  // Two frames, so that a hide coming one frame late would show as well.
  w.frames(2);
  EXPECT_TRUE(w.shown("lla"));
  EXPECT_TRUE(w.shown("des1"));
}

TEST(llaves, ASecondEntryBeforeTheKeyIsHiddenSavesAgain) {
  TestWorld w;
  w.entra({llave(3)});
  w.frames(1);
  w.toca("k", "Player");
  // Without this the second check would pass on the first touch's save.
  w.olvidaGuardado();
  w.toca("k", "Player");
  EXPECT_TRUE(w.hayGuardado());
  EXPECT_TRUE(w.estado().clock3);
  w.frames(1);
  EXPECT_FALSE(w.shown("lla"));
  EXPECT_FALSE(w.shown("des2"));
}

TEST(Fuerza, EachPickupAddsOneWithoutBound) {
  TestWorld w;
  w.entra({con("f1", "Fuerza", R"("Este":"#f1")"), con("f2", "Fuerza", R"("Este":"#f2")"),
           con("f3", "Fuerza", R"("Este":"#f3")"), con("f4", "Fuerza", R"("Este":"#f4")")});
  w.frames(1);
  int esperado = 0;
  // Four pickups go one past the three charges the player's power needs, so a cap at three would
  // fail here.
  for (const char* id : {"f1", "f2", "f3", "f4"}) {
    w.olvidaGuardado();
    w.toca(id, "Player");
    EXPECT_EQ(w.estado().fuerza, ++esperado);
    EXPECT_FALSE(w.shown(id));
    EXPECT_TRUE(w.hayGuardado());
  }
  EXPECT_EQ(w.estado().fuerza, 4);
}

TEST(Fuerza, OtherTagsTakeNothing) {
  TestWorld w;
  w.entra({con("f", "Fuerza", R"("Este":"#f")")});
  w.frames(1);
  w.toca("f", "poder");
  EXPECT_EQ(w.estado().fuerza, 0);
  EXPECT_TRUE(w.shown("f"));
}

// The fire and its camera start hidden, and "este" points back at the checkpoint's own object.
std::string checkpoint(int nivel) {
  return junta({objeto("fuego", false), objeto("main"), objeto("camfuego", false),
                con("v", "V_Punto",
                    "\"nivel\":" + std::to_string(nivel) + R"(,"fuego":"#fuego","este":"#v","main":"#main","camfuego":"#camfuego")")});
}

TEST(V_Punto, TheCheckpointLastReachedIsLitAndGoneFromTheStart) {
  struct Caso {
    int nivel, punto;
    bool reached;
  };
  // Only an equal number counts as reached: level 2 stays unlit when the state holds 3.
  for (const Caso c : {Caso{3, 3, true}, Caso{0, 0, true}, Caso{2, 3, false}}) {
    SCOPED_TRACE("nivel " + std::to_string(c.nivel) + ", punto " + std::to_string(c.punto));
    TestWorld w;
    w.entra({checkpoint(c.nivel)});
    w.estado().punto = c.punto;
    w.frames(1);
    EXPECT_EQ(w.shown("fuego"), c.reached);
    EXPECT_EQ(w.shown("v"), !c.reached);
  }
}

TEST(V_Punto, ATouchShowsTheFireCameraLightsAt1_4AndReturnsAt2_4) {
  struct Momento {
    float segundos;
    bool fuego, camfuego, main, este;
  };
  TestWorld w;
  w.entra({checkpoint(4)});
  w.frames(1);
  w.toca("v", "Player");
  EXPECT_EQ(w.estado().punto, 4);
  EXPECT_TRUE(w.hayGuardado());
  EXPECT_FALSE(w.shown("main"));
  EXPECT_TRUE(w.shown("camfuego"));
  // Momento times count from the touch, so each turn runs just the difference: 1.3 s, then 0.2 s
  // to reach 1.5 s. The samples sit on either side of 1.4 and 2.4.
  float hecho = 0;
  for (const Momento m : {Momento{1.3f, false, true, false, true}, Momento{1.5f, true, true, false, true},
                          Momento{2.3f, true, true, false, true}, Momento{2.5f, true, false, true, false},
                          Momento{4.0f, true, false, true, false}}) {
    w.seconds(m.segundos - hecho);
    hecho = m.segundos;
    SCOPED_TRACE("at " + std::to_string(m.segundos) + " s");
    EXPECT_EQ(w.shown("fuego"), m.fuego);
    EXPECT_EQ(w.shown("camfuego"), m.camfuego);
    EXPECT_EQ(w.shown("main"), m.main);
    EXPECT_EQ(w.shown("v"), m.este);
  }
}

TEST(V_Punto, AtTimeScaleZeroTheViewStaysOnTheFire) {
  TestWorld w;
  w.entra({checkpoint(1)});
  w.frames(1);
  w.toca("v", "Player");
  w.host.time().setTimeScale(0);
  // These five seconds add nothing to the scaled waits, so the 2.5 s run below must cover the
  // whole 2.4 s sequence.
  w.seconds(5);
  EXPECT_TRUE(w.shown("camfuego"));
  EXPECT_FALSE(w.shown("fuego"));
  w.host.time().setTimeScale(1);
  w.seconds(2.5f);
  EXPECT_FALSE(w.shown("camfuego"));
  EXPECT_TRUE(w.shown("main"));
}

TEST(ContadorPn, EachMarkReplacesTheProgressMark) {
  TestWorld w;
  w.entra({objeto("d1"), objeto("d2"), con("m2", "ContadorPn", R"("des":"#d1","sum":2)"),
           con("m1", "ContadorPn", R"("des":"#d2","sum":1)")});
  w.frames(1);
  w.toca("m2", "Player");
  EXPECT_EQ(w.estado().pn, 2.0f);
  EXPECT_FALSE(w.shown("d1"));
  EXPECT_TRUE(w.hayGuardado());
  // A smaller mark after a larger one: the result is 1, where adding would give 3 and keeping the
  // highest would give 2.
  w.toca("m1", "Player");
  EXPECT_EQ(w.estado().pn, 1.0f);
  EXPECT_FALSE(w.shown("d2"));
  w.olvidaGuardado();
  w.toca("m1", "Enemigo");
  EXPECT_FALSE(w.hayGuardado());
}

}  // namespace
