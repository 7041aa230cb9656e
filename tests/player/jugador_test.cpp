// What both player controllers do alike: every case runs for Movimiento1 and for caminaV.
#include <filesystem>
#include <vector>

#include "player/nivel.h"

namespace {

using testsupport::asentar;
using testsupport::carga;
using testsupport::control;
using testsupport::hastaCambio;
using testsupport::jugador;
using testsupport::kPaso;
using testsupport::llega;
using testsupport::Nivel;
using testsupport::tecla;
using testsupport::TestWorld;

const char* const kClases[] = {"Movimiento1", "caminaV"};

// A level for one controller class. campos is raw JSON spliced in before other fields, so a
// non-empty text must end with a comma.
Nivel de(const char* clase, std::string campos = "") {
  Nivel n;
  n.clase = clase;
  n.campos = std::move(campos);
  return n;
}

TEST(Jugador, CreationSetsFreeDeathFromTheLevelFlagsUnlessNormal) {
  struct Caso {
    // esperado is final and not normal: a level marked both ways does not get free death.
    bool final, normal, esperado;
  } casos[] = {{false, true, false}, {true, true, false}, {true, false, true}, {false, false, false}};
  for (const char* clase : kClases)
    for (auto c : casos) {
      SCOPED_TRACE(std::string(clase) + " final " + std::to_string(c.final) + " normal " + std::to_string(c.normal));
      TestWorld m;
      carga(m, de(clase, std::string(R"("final": )") + (c.final ? "true" : "false") + R"(, "normal": )" +
                             (c.normal ? "true" : "false") + ","));
      // No frame has run yet, so both the flag and the save file checked next are the work of
      // creation.
      EXPECT_EQ(m.estado().final, c.esperado);
      EXPECT_TRUE(std::filesystem::exists(m.estado().rutaArchivo));
    }
}

TEST(Jugador, StartRecordsTheChapterAndTheLevelAndEmptiesThePower) {
  struct Caso {
    const char* clase;
    bool c2;
  } casos[] = {{"Movimiento1", false}, {"caminaV", true}};
  for (auto c : casos) {
    SCOPED_TRACE(c.clase);
    TestWorld m;
    carga(m, de(c.clase));
    // All three values are set to what the start must not leave, so each check proves a write and
    // not a value that was right by chance.
    m.estado().C2 = !c.c2;
    m.estado().Gnivel = "otro";
    m.estado().fuerza = 2;
    m.frames(1, kPaso);
    EXPECT_EQ(m.estado().C2, c.c2);
    EXPECT_EQ(m.estado().Gnivel, "nivel");
    EXPECT_EQ(m.estado().fuerza, 0);
  }
}

TEST(Jugador, EntryPointFollowsPoss) {
  struct Caso {
    // Entry point asked for by the state. 1 to 3 are reset to 0 once used, 4 and 5 stay, and 6 and
    // -1 move nothing.
    int poss;
    bool cambio, espejoAntes;
    host::Vec3 lugar;
    bool espejo;
    int possDespues;
  } casos[] = {
      {0, false, true, {0, 1.2f, 0}, true, 0},    // i; facing as the scene had it
      {0, true, false, {0, 1.2f, 0}, true, 0},    // cambio faces left
      {1, false, false, {-4, 1.2f, 0}, true, 0},  // a, face left, consumed
      {2, false, true, {-2, 1.2f, 0}, true, 0},   // b, facing unchanged, consumed
      {2, false, false, {-2, 1.2f, 0}, false, 0},
      {3, false, true, {2, 1.2f, 0}, false, 0},  // c, face right, consumed
      {4, false, false, {4, 1.2f, 0}, true, 4},  // d, face left, kept
      {5, false, false, {6, 1.2f, 0}, true, 5},  // e, face left, kept
      {6, false, false, {1, 1.2f, 0}, false, 6},
      {-1, false, true, {1, 1.2f, 0}, true, -1},
  };
  for (const char* clase : kClases)
    for (auto c : casos) {
      SCOPED_TRACE(std::string(clase) + " poss " + std::to_string(c.poss) + " cambio " + std::to_string(c.cambio));
      Nivel n = de(clase, std::string(R"("cambio": )") + (c.cambio ? "true" : "false") + ",");
      n.inicio = {1, 1.2f, 0};  // where poss 6 and -1 leave it
      // flipX true means facing left; the scene's facing is set beforehand so that cases which
      // keep it can be told from cases which turn it.
      n.espejo = c.espejoAntes;
      TestWorld m;
      carga(m, n);
      m.estado().poss = c.poss;
      m.frames(1, kPaso);
      EXPECT_NEAR(jugador(m).localPosition().x, c.lugar.x, 1e-4);
      // Looser than x, because the physics step of the same frame may already have moved the body
      // vertically.
      EXPECT_NEAR(jugador(m).localPosition().y, c.lugar.y, 0.05);
      EXPECT_EQ(jugador(m).sprite()->flipX, c.espejo);
      EXPECT_EQ(m.estado().poss, c.possDespues);
    }
}

TEST(Jugador, EntryPointsFourAndFiveHoldAfterADeathButOneToThreeAreUsedOnce) {
  struct Caso {
    int poss;
    // Position after the first start and after the reload. With poss 1 the character enters at -4,
    // the value is consumed, and the next start uses i at 0; with poss 4 it is 4 both times.
    float x1, x2;
  } casos[] = {{1, -4, 0}, {3, 2, 0}, {4, 4, 4}, {5, 6, 6}};
  for (const char* clase : kClases)
    for (auto c : casos) {
      SCOPED_TRACE(std::string(clase) + " poss " + std::to_string(c.poss));
      TestWorld m;
      carga(m, de(clase));
      m.estado().poss = c.poss;
      m.frames(1, kPaso);
      EXPECT_NEAR(jugador(m).position().x, c.x1, 1e-4);
      llega(m, "enemigo");
      ASSERT_TRUE(hastaCambio(m));
      // The reloaded level places its character in its first frame, so the position is only
      // meaningful after it.
      m.frames(1, kPaso);
      EXPECT_NEAR(jugador(m).position().x, c.x2, 1e-4);
    }
}

TEST(Jugador, DeathRoadFromAFreshStateReachesContinueOnTheSixthDeath) {
  struct Caso {
    const char* clase;
    bool c2;
  } casos[] = {{"Movimiento1", false}, {"caminaV", true}};
  for (auto c : casos) {
    SCOPED_TRACE(c.clase);
    TestWorld m;
    carga(m, de(c.clase));
    asentar(m);
    // The five lives of a fresh state go down one per death and the level reloads each time. The
    // sixth death, met with 0 left, leads to "continue" without taking the count below zero.
    for (int vidas : {4, 3, 2, 1, 0}) {
      m.estado().fuerza = 2;
      llega(m, "enemigo");
      ASSERT_TRUE(hastaCambio(m));
      EXPECT_EQ(m.escena(), "nivel");
      EXPECT_EQ(m.estado().vidas, vidas);
      EXPECT_EQ(m.estado().fuerza, 0);
      asentar(m);
    }
    // Turned to the wrong chapter, so that the road to "continue" has to write it again.
    m.estado().C2 = !c.c2;
    llega(m, "enemigo");
    ASSERT_TRUE(hastaCambio(m));
    EXPECT_EQ(m.escena(), "continue");
    EXPECT_EQ(m.estado().vidas, 0);
    EXPECT_EQ(m.estado().C2, c.c2);
    EXPECT_EQ(m.estado().nm, 6);
  }
}

TEST(Jugador, NegativeLivesCountAsNoneLeft) {
  for (const char* clase : kClases) {
    SCOPED_TRACE(clase);
    TestWorld m;
    carga(m, de(clase));
    asentar(m);
    // A test for exactly zero would let this count down further and reload the level.
    m.estado().vidas = -3;
    llega(m, "enemigo");
    ASSERT_TRUE(hastaCambio(m));
    EXPECT_EQ(m.escena(), "continue");
  }
}

TEST(Jugador, FreeDeathAndMoreThanFiveKeysRefillTheLivesAndKeepThePower) {
  struct Caso {
    // More than five keys, or free death, puts the lives back to 5 and keeps the two charges.
    // Otherwise 3 lives become 2 and the power is emptied.
    int clock;
    bool final;
    int vidas, fuerza;
  } casos[] = {
      {6, false, 5, 2}, {7, false, 5, 2}, {0, true, 5, 2}, {5, false, 2, 0},
  };
  for (const char* clase : kClases)
    for (auto c : casos) {
      SCOPED_TRACE(std::string(clase) + " clock " + std::to_string(c.clock) + " final " + std::to_string(c.final));
      TestWorld m;
      carga(m, de(clase));
      asentar(m);
      // Set after settling and followed at once by the enemy; with six keys a frame in between
      // would also switch final on.
      m.estado().clock = c.clock;
      m.estado().final = c.final;
      m.estado().vidas = 3;
      m.estado().fuerza = 2;
      llega(m, "enemigo");
      ASSERT_TRUE(hastaCambio(m));
      EXPECT_EQ(m.escena(), "nivel");
      EXPECT_EQ(m.estado().vidas, c.vidas);
      // Read before the reloaded level runs a frame, since its start empties the power in either
      // case.
      EXPECT_EQ(m.estado().fuerza, c.fuerza);
    }
}

TEST(Jugador, DyingLastsFortyFiveHundredthsAndAnotherEnemyDoesNotRestartIt) {
  for (const char* clase : kClases) {
    SCOPED_TRACE(clase);
    TestWorld m;
    carga(m, de(clase));
    asentar(m);
    // Holds on to this particular character. The reload makes a new one, which jugador(m) would
    // find instead, so only this reference can tell when the old one is gone.
    host::ObjectRef primero(jugador(m));
    long vibraciones = m.host.input().vibrations();
    llega(m, "enemigo");
    m.frames(15, kPaso);
    EXPECT_TRUE(control(m).pig);
    EXPECT_TRUE(m.obj("muerte").shown());
    EXPECT_TRUE(jugador(m).animator()->getBool("muere"));
    EXPECT_EQ(m.host.input().vibrations() - vibraciones, 15);  // every frame of it
    // Arrives 0.30 s into the dying. If it restarted the wait, the character would last until 0.75
    // s and not be gone at 0.46 s.
    llega(m, "enemigo");
    // nm counts enemy arrivals, not lives lost: it is 2 here while only one life goes.
    EXPECT_EQ(m.estado().nm, 2);
    m.frames(6, kPaso);  // 0.42 s since the first
    EXPECT_TRUE(primero.alive());
    m.frames(2, kPaso);  // 0.46 s
    EXPECT_FALSE(primero.alive());
    EXPECT_EQ(m.estado().vidas, 4);
  }
}

TEST(Jugador, WhileDyingTheCharacterNeitherWalksNorJumps) {
  for (const char* clase : kClases) {
    SCOPED_TRACE(clase);
    TestWorld m;
    carga(m, de(clase));
    asentar(m);
    llega(m, "enemigo");
    float x = jugador(m).position().x;
    // Both are pressed after the enemy has arrived. On a live character five frames would give a
    // move of 0.3 and a jump speed of 12 or more.
    control(m).deretrue();
    control(m).saltrue();
    m.frames(5, kPaso);
    EXPECT_NEAR(jugador(m).position().x, x, 1e-4);
    EXPECT_NEAR(jugador(m).body()->velocity().y, 0, 0.01);
  }
}

TEST(Jugador, KeysCountUpToSeven) {
  struct Caso {
    // The seventh key is the last to count: 6 becomes 7, and 7 stays 7.
    int antes, despues;
  } casos[] = {{0, 1}, {5, 6}, {6, 7}, {7, 7}};
  for (const char* clase : kClases)
    for (auto c : casos) {
      SCOPED_TRACE(std::string(clase) + " clock " + std::to_string(c.antes));
      TestWorld m;
      carga(m, de(clase));
      m.frames(1, kPaso);
      m.estado().clock = c.antes;
      llega(m, "llave");
      EXPECT_EQ(m.estado().clock, c.despues);
      // A key's arrival must not begin the dying that an enemy's does.
      EXPECT_FALSE(control(m).pig);
    }
}

TEST(Jugador, SixKeysSwitchFreeDeathOnAndSaveOnEveryFrame) {
  struct Caso {
    // Six exactly: 5 is too few, and 7 neither saves nor switches free death on by itself.
    int clock;
    bool guarda;
  } casos[] = {{5, false}, {6, true}, {7, false}};
  for (const char* clase : kClases)
    for (auto c : casos) {
      SCOPED_TRACE(std::string(clase) + " clock " + std::to_string(c.clock));
      TestWorld m;
      carga(m, de(clase));
      asentar(m);
      m.estado().clock = c.clock;
      for (int n = 0; n < 3; ++n) {
        // Creation already wrote this file, so it is removed before each frame; finding it again
        // proves that this very frame saved.
        std::filesystem::remove(m.estado().rutaArchivo);
        m.frames(1, kPaso);
        EXPECT_EQ(std::filesystem::exists(m.estado().rutaArchivo), c.guarda);
      }
      EXPECT_EQ(m.estado().final, c.guarda);
    }
}

TEST(Jugador, ThePowerFiresOnlyAtExactlyThreeCharges) {
  enum Gatillo { Q, Boton };
  struct Caso {
    // Only 3 fires. With 4 or 7 charges nothing happens and the charges stay, so one pickup too
    // many blocks the power.
    int fuerza;
    Gatillo gatillo;
    bool dispara;
  } casos[] = {{3, Q, true}, {3, Boton, true}, {2, Q, false}, {4, Q, false}, {4, Boton, false}, {7, Boton, false}};
  for (const char* clase : kClases)
    for (auto c : casos) {
      SCOPED_TRACE(std::string(clase) + " fuerza " + std::to_string(c.fuerza) + (c.gatillo == Q ? " Q" : " button"));
      TestWorld m;
      carga(m, de(clase));
      asentar(m);
      m.estado().fuerza = c.fuerza;
      if (c.gatillo == Q) {
        tecla(m, host::Key::Q, true);
        m.frames(1, kPaso);
        EXPECT_FALSE(m.obj("poder").shown());  // fires when the key comes up
        tecla(m, host::Key::Q, false);
      } else {
        // The button fires in the frame after its press, unlike Q, which waits for the release.
        control(m).PBtrue();
      }
      m.frames(1, kPaso);
      EXPECT_EQ(m.obj("poder").shown(), c.dispara);
      control(m).PBfalse();
      m.frames(55, kPaso);  // 1.12 s in all
      EXPECT_FALSE(m.obj("poder").shown());
      // Firing spends all three charges; a refused shot costs none.
      EXPECT_EQ(m.estado().fuerza, c.dispara ? 0 : c.fuerza);
      EXPECT_EQ(m.escena(), "nivel");
    }
}

TEST(Jugador, AFinalLevelLoadsVfThreeTenthsAfterFiring) {
  struct Caso {
    // The level's own flag decides, not the state's: with only the state's set, the scene stays
    // "nivel".
    bool nivelFinal, estadoFinal;
    const char* escena;
  } casos[] = {{true, false, "fin"}, {true, true, "fin"}, {false, true, "nivel"}};
  for (const char* clase : kClases)
    for (auto c : casos) {
      SCOPED_TRACE(std::string(clase) + " level final " + std::to_string(c.nivelFinal) + " state final " +
                   std::to_string(c.estadoFinal));
      TestWorld m;
      carga(m, de(clase, std::string(R"("final": )") + (c.nivelFinal ? "true" : "false") + ","));
      asentar(m);
      // Written after settling, because creation sets this flag from the level's.
      m.estado().final = c.estadoFinal;
      m.estado().fuerza = 3;
      control(m).PBtrue();
      m.frames(1, kPaso);
      control(m).PBfalse();
      m.frames(14, kPaso);  // 0.28 s
      EXPECT_EQ(m.escena(), "nivel");
      m.frames(2, kPaso);  // 0.32 s
      EXPECT_EQ(m.escena(), c.escena);
    }
}

// Vertical speed after each frame of a jump from the floor, with one physics step per frame. The
// probe runs before the step moves the body, so two frames still find ground and apply Fuerza; then
// the held button adds 1.2 a frame up to 6.0, and gravity (0.6 a step) takes over.
TEST(Jugador, JumpSpeedFrameByFrame) {
  enum Modo { Boton, Teclado };
  struct Caso {
    const char* nombre;
    Modo modo;
    // Zero means this loop does not release the button; the keyboard case lets its key go
    // separately after the first frame.
    int sueltaTras;  // the button is let go after this many frames (0: held throughout)
    // Held button: 12 twice, then five gains of 1.2 reach 18.0, and gravity takes 0.6 a step from
    // there: 17.4, 16.8. Let go after frame 3, the speed still gains in frame 4, to 14.4, and
    // drops to 13.8 in frame 5.
    std::vector<float> vy;
  } casos[] = {
      {"held button", Boton, 0, {12, 12, 13.2f, 14.4f, 15.6f, 16.8f, 18.0f, 17.4f, 16.8f}},
      {"button let go in the air", Boton, 3, {12, 12, 13.2f, 14.4f, 13.8f, 13.2f}},
      {"keyboard", Teclado, 0, {12, 11.4f, 10.8f}},
  };
  for (const char* clase : kClases)
    for (auto& c : casos) {
      SCOPED_TRACE(std::string(clase) + " " + c.nombre);
      TestWorld m;
      carga(m, de(clase));
      asentar(m);
      ASSERT_TRUE(control(m).PuedoSaltar);
      if (c.modo == Boton) control(m).saltrue();
      else tecla(m, host::Key::Space, true);
      for (size_t n = 0; n < c.vy.size(); ++n) {
        m.frames(1, kPaso);
        if (n == 0) {
          EXPECT_TRUE(m.obj("sali").shown());
        }
        // The key is tapped for one frame, so the jump speed is applied once and nothing is added:
        // 12, then 11.4 and 10.8.
        if (c.modo == Teclado && n == 0) tecla(m, host::Key::Space, false);
        if (c.sueltaTras && int(n + 1) == c.sueltaTras) control(m).salfalse();
        EXPECT_NEAR(jugador(m).body()->velocity().y, c.vy[n], 1e-3) << "frame " << n + 1;
      }
      // Slowing down is not falling: the body still goes up at the end of every case.
      EXPECT_FALSE(control(m).caer());
    }
}

TEST(Jugador, FallingIsTheBodyGoingDown) {
  for (const char* clase : kClases) {
    SCOPED_TRACE(clase);
    Nivel n = de(clase);
    // Both are raised, because the start moves the character to i and would otherwise put it back
    // near the floor.
    n.inicio = n.i = {0, 5, 0};
    TestWorld m;
    carga(m, n);
    m.frames(1, kPaso);
    EXPECT_FALSE(control(m).PuedoSaltar);
    EXPECT_TRUE(control(m).caer());
  }
}

TEST(Jugador, WalkingByKeysAndButtons) {
  struct Caso {
    const char* nombre;
    bool d, a, derecha, izquierda;
    // Opposite directions cancel to 0, yet the character ends up facing left and pp is still
    // shown.
    float dx;
    bool espejo;
  } casos[] = {
      {"D", true, false, false, false, 0.3f, false},
      {"A", false, true, false, false, -0.3f, true},
      {"right button", false, false, true, false, 0.3f, false},
      {"left button", false, false, false, true, -0.3f, true},
      {"D and A", true, true, false, false, 0, true},
      {"both buttons", false, false, true, true, 0, true},
  };
  for (const char* clase : kClases)
    for (auto c : casos) {
      SCOPED_TRACE(std::string(clase) + " " + c.nombre);
      TestWorld m;
      carga(m, de(clase));
      asentar(m);
      float x = jugador(m).position().x;
      if (c.d) tecla(m, host::Key::D, true);
      if (c.a) tecla(m, host::Key::A, true);
      if (c.derecha) control(m).deretrue();
      if (c.izquierda) control(m).izqtrue();
      m.frames(5, kPaso);  // 0.1 s at 3 units/s
      EXPECT_NEAR(jugador(m).position().x - x, c.dx, 1e-3);
      EXPECT_EQ(jugador(m).sprite()->flipX, c.espejo);
      EXPECT_TRUE(m.obj("pp").shown());
    }
}

TEST(Jugador, WalkingShowsTheChaptersFlagAndKeyReleaseClearsIt) {
  struct Caso {
    const char* clase;
    // Animator flag this chapter's walk sets; otro is the other chapter's, which must stay off.
    const char* camina;
    const char* otro;
  } casos[] = {{"Movimiento1", "correr", "camina"}, {"caminaV", "camina", "correr"}};
  for (auto c : casos) {
    SCOPED_TRACE(c.clase);
    TestWorld m;
    carga(m, de(c.clase));
    asentar(m);
    tecla(m, host::Key::D, true);
    m.frames(3, kPaso);
    // The reference stays usable to the end of the case because no scene is loaded in it.
    host::Animator& anim = *jugador(m).animator();
    EXPECT_TRUE(anim.getBool(c.camina));
    EXPECT_FALSE(anim.getBool(c.otro));
    tecla(m, host::Key::D, false);
    // The key's release is noticed in the next frame, whereas derefalse() below clears the flag
    // and pp at once, with no frame run.
    m.frames(1, kPaso);
    EXPECT_FALSE(anim.getBool(c.camina));
    EXPECT_FALSE(m.obj("pp").shown());
    control(m).deretrue();
    m.frames(3, kPaso);
    EXPECT_TRUE(anim.getBool(c.camina));
    control(m).derefalse();
    EXPECT_FALSE(anim.getBool(c.camina));
    EXPECT_FALSE(m.obj("pp").shown());
  }
}

TEST(Jugador, ButtonsLoadTheSceneTheyName) {
  for (const char* clase : kClases) {
    SCOPED_TRACE(clase);
    TestWorld m;
    carga(m, de(clase));
    m.frames(1, kPaso);
    control(m).CargaNivel("fin");
    // The call only asks for the scene; the change happens during the next frame, so the current
    // level is still in place here.
    EXPECT_EQ(m.escena(), "nivel");
    m.frames(1, kPaso);
    EXPECT_EQ(m.escena(), "fin");
  }
}

}  // namespace
