// What both player controllers do alike: every case runs for Movimiento1 and for caminaV.
#include <filesystem>
#include <vector>

#include "player/nivel.h"

namespace playertest {
namespace {

// The tests use these names both as the behaviour class to build and as the label of a failing
// case.
const char* const kClases[] = {"Movimiento1", "caminaV"};

// A default level for the given class. The extra JSON in campos must end with a comma, because
// other fields follow it.
Nivel de(const char* clase, std::string campos = "") {
  Nivel n;
  n.clase = clase;
  n.campos = std::move(campos);
  return n;
}

// The expected value is final and not normal: with both set, normal wins and the state stays
// false. No frame is run before the checks, so the state and the save file must both be written at
// creation.
TEST(Jugador, CreationSetsFreeDeathFromTheLevelFlagsUnlessNormal) {
  struct Caso {
    bool final, normal, esperado;
  } casos[] = {{false, true, false}, {true, true, false}, {true, false, true}, {false, false, false}};
  for (const char* clase : kClases)
    for (auto c : casos) {
      SCOPED_TRACE(std::string(clase) + " final " + std::to_string(c.final) + " normal " + std::to_string(c.normal));
      Mundo m(de(clase, std::string(R"("final": )") + (c.final ? "true" : "false") + R"(, "normal": )" +
                            (c.normal ? "true" : "false") + ","));
      EXPECT_EQ(m.estado().final, c.esperado);
      EXPECT_TRUE(std::filesystem::exists(m.estado().rutaArchivo));
    }
}

// The state first gets values that are wrong for the class: the opposite chapter, another level
// name and two charges. Passing therefore needs the first frame to write all three, and not merely
// to find them right.
TEST(Jugador, StartRecordsTheChapterAndTheLevelAndEmptiesThePower) {
  struct Caso {
    const char* clase;
    bool c2;
  } casos[] = {{"Movimiento1", false}, {"caminaV", true}};
  for (auto c : casos) {
    SCOPED_TRACE(c.clase);
    Mundo m(de(c.clase));
    m.estado().C2 = !c.c2;
    m.estado().Gnivel = "otro";
    m.estado().fuerza = 2;
    m.paso();
    EXPECT_EQ(m.estado().C2, c.c2);
    EXPECT_EQ(m.estado().Gnivel, "nivel");
    EXPECT_EQ(m.estado().fuerza, 0);
  }
}

// The value poss selects where the character appears. Values 1 to 3 are reset to 0 once used, 4
// and 5 stay, and values outside 0 to 5 leave position, facing and poss alone. Value 0 moves to i
// and turns the character only when cambio is set.
TEST(Jugador, EntryPointFollowsPoss) {
  struct Caso {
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
      n.espejo = c.espejoAntes;
      Mundo m(n);
      // This must come before the first frame, since the start reads poss there.
      m.estado().poss = c.poss;
      m.paso();
      EXPECT_NEAR(m.jugador().localPosition().x, c.lugar.x, 1e-4);
      // The height gets a wider tolerance than x because the body may already sink a little in
      // this first frame.
      EXPECT_NEAR(m.jugador().localPosition().y, c.lugar.y, 0.05);
      EXPECT_EQ(m.jugador().sprite()->flipX, c.espejo);
      EXPECT_EQ(m.estado().poss, c.possDespues);
    }
}

// After a death the level is built again and reads poss once more. Entry 1 was reset to 0, so the
// second start is at i with x = 0; entry 4 is still 4 and puts the character at x = 4 again.
TEST(Jugador, EntryPointsFourAndFiveHoldAfterADeathButOneToThreeAreUsedOnce) {
  struct Caso {
    int poss;
    float x1, x2;
  } casos[] = {{1, -4, 0}, {3, 2, 0}, {4, 4, 4}, {5, 6, 6}};
  for (const char* clase : kClases)
    for (auto c : casos) {
      SCOPED_TRACE(std::string(clase) + " poss " + std::to_string(c.poss));
      Mundo m(de(clase));
      m.estado().poss = c.poss;
      m.paso();
      EXPECT_NEAR(m.jugador().position().x, c.x1, 1e-4);
      m.llega("enemigo");
      ASSERT_TRUE(m.hastaCambio());
      // The new character is placed in its first frame, so one step is needed before its position
      // means anything.
      m.paso();
      EXPECT_NEAR(m.jugador().position().x, c.x2, 1e-4);
    }
}

// Five lives allow five restarts. The deaths leave 4, 3, 2, 1 and 0 lives, each time in the same
// level, and the sixth finds none left and loads "continue" without going below 0.
TEST(Jugador, DeathRoadFromAFreshStateReachesContinueOnTheSixthDeath) {
  struct Caso {
    const char* clase;
    bool c2;
  } casos[] = {{"Movimiento1", false}, {"caminaV", true}};
  for (auto c : casos) {
    SCOPED_TRACE(c.clase);
    Mundo m(de(c.clase));
    m.asentar();
    for (int vidas : {4, 3, 2, 1, 0}) {
      // Charges are given again in each round so that every death has some to take away.
      m.estado().fuerza = 2;
      m.llega("enemigo");
      ASSERT_TRUE(m.hastaCambio());
      EXPECT_EQ(m.escena(), "nivel");
      EXPECT_EQ(m.estado().vidas, vidas);
      EXPECT_EQ(m.estado().fuerza, 0);
      m.asentar();
    }
    // The chapter flag is set wrong on purpose: the road to "continue" has to write it again
    // itself.
    m.estado().C2 = !c.c2;
    m.llega("enemigo");
    ASSERT_TRUE(m.hastaCambio());
    EXPECT_EQ(m.escena(), "continue");
    EXPECT_EQ(m.estado().vidas, 0);
    EXPECT_EQ(m.estado().C2, c.c2);
    EXPECT_EQ(m.estado().nm, 6);
  }
}

// The test for remaining lives must treat everything from 0 down as empty; comparing with exactly
// 0 would let -3 restart the level.
TEST(Jugador, NegativeLivesCountAsNoneLeft) {
  for (const char* clase : kClases) {
    SCOPED_TRACE(clase);
    Mundo m(de(clase));
    m.asentar();
    m.estado().vidas = -3;
    m.llega("enemigo");
    ASSERT_TRUE(m.hastaCambio());
    EXPECT_EQ(m.escena(), "continue");
  }
}

// With 3 lives and 2 charges, an ordinary death at five keys leaves 2 lives and no charge. Six or
// seven keys, or the final flag, instead set the lives to 5 and keep both charges.
TEST(Jugador, FreeDeathAndMoreThanFiveKeysRefillTheLivesAndKeepThePower) {
  struct Caso {
    int clock;
    bool final;
    int vidas, fuerza;
  } casos[] = {
      {6, false, 5, 2}, {7, false, 5, 2}, {0, true, 5, 2}, {5, false, 2, 0},
  };
  for (const char* clase : kClases)
    for (auto c : casos) {
      SCOPED_TRACE(std::string(clase) + " clock " + std::to_string(c.clock) + " final " + std::to_string(c.final));
      Mundo m(de(clase));
      m.asentar();
      m.estado().clock = c.clock;
      m.estado().final = c.final;
      m.estado().vidas = 3;
      m.estado().fuerza = 2;
      m.llega("enemigo");
      ASSERT_TRUE(m.hastaCambio());
      EXPECT_EQ(m.escena(), "nivel");
      // The values are read right after the scene change, with no further step, because the new
      // character's first frame empties the power.
      EXPECT_EQ(m.estado().vidas, c.vidas);
      EXPECT_EQ(m.estado().fuerza, c.fuerza);
    }
}

// At 0.02 s a frame, 15 frames make 0.30 s, when the second enemy arrives. The death still ends
// between 0.42 and 0.46 s; a restarted countdown would have run until about 0.75 s.
TEST(Jugador, DyingLastsFortyFiveHundredthsAndAnotherEnemyDoesNotRestartIt) {
  for (const char* clase : kClases) {
    SCOPED_TRACE(clase);
    Mundo m(de(clase));
    m.asentar();
    // Refers to the first character, so the test can tell when the reload has replaced it.
    host::ObjectRef primero(m.jugador());
    // The count is a running total, so the test compares differences from this value.
    long vibraciones = m.host.input().vibrations();
    m.llega("enemigo");
    m.paso(15);
    EXPECT_TRUE(m.control().pig);
    EXPECT_TRUE(m.obj("muerte").shown());
    EXPECT_TRUE(m.jugador().animator()->getBool("muere"));
    EXPECT_EQ(m.host.input().vibrations() - vibraciones, 15);  // every frame of it
    m.llega("enemigo");
    // The second contact still raises nm, although it neither restarts the dying nor costs a
    // second life.
    EXPECT_EQ(m.estado().nm, 2);
    m.paso(6);  // 0.42 s since the first
    EXPECT_TRUE(primero.alive());
    m.paso(2);  // 0.46 s
    EXPECT_FALSE(primero.alive());
    EXPECT_EQ(m.estado().vidas, 4);
  }
}

// The buttons are pressed after the contact, so this covers new input during dying: five frames
// must neither move the character sideways nor lift it.
TEST(Jugador, WhileDyingTheCharacterNeitherWalksNorJumps) {
  for (const char* clase : kClases) {
    SCOPED_TRACE(clase);
    Mundo m(de(clase));
    m.asentar();
    m.llega("enemigo");
    float x = m.jugador().position().x;
    m.control().deretrue();
    m.control().saltrue();
    m.paso(5);
    EXPECT_NEAR(m.jugador().position().x, x, 1e-4);
    EXPECT_NEAR(m.jugador().body()->velocity().y, 0, 0.01);
  }
}

// The count stops at seven: 6 becomes 7, and 7 stays 7.
TEST(Jugador, KeysCountUpToSeven) {
  struct Caso {
    int antes, despues;
  } casos[] = {{0, 1}, {5, 6}, {6, 7}, {7, 7}};
  for (const char* clase : kClases)
    for (auto c : casos) {
      SCOPED_TRACE(std::string(clase) + " clock " + std::to_string(c.antes));
      Mundo m(de(clase));
      m.paso();
      m.estado().clock = c.antes;
      m.llega("llave");
      EXPECT_EQ(m.estado().clock, c.despues);
      // Touching a key must not start the dying that an enemy starts.
      EXPECT_FALSE(m.control().pig);
    }
}

// The reaction belongs to exactly six keys. With seven, nothing is saved and the final flag stays
// off, so the comparison is for equality and not for six or more.
TEST(Jugador, SixKeysSwitchFreeDeathOnAndSaveOnEveryFrame) {
  struct Caso {
    int clock;
    bool guarda;
  } casos[] = {{5, false}, {6, true}, {7, false}};
  for (const char* clase : kClases)
    for (auto c : casos) {
      SCOPED_TRACE(std::string(clase) + " clock " + std::to_string(c.clock));
      Mundo m(de(clase));
      m.asentar();
      m.estado().clock = c.clock;
      for (int n = 0; n < 3; ++n) {
        // The file is removed before each frame, so finding it afterwards proves that this very
        // frame saved, and not an earlier one.
        std::filesystem::remove(m.estado().rutaArchivo);
        m.paso();
        EXPECT_EQ(std::filesystem::exists(m.estado().rutaArchivo), c.guarda);
      }
      EXPECT_EQ(m.estado().final, c.guarda);
    }
}

// Fewer or more than three charges do nothing and are kept: 4 stays 4, and 7 stays 7. A shot
// spends all three and leaves 0.
TEST(Jugador, ThePowerFiresOnlyAtExactlyThreeCharges) {
  enum Gatillo { Q, Boton };
  struct Caso {
    int fuerza;
    Gatillo gatillo;
    bool dispara;
  } casos[] = {{3, Q, true}, {3, Boton, true}, {2, Q, false}, {4, Q, false}, {4, Boton, false}, {7, Boton, false}};
  for (const char* clase : kClases)
    for (auto c : casos) {
      SCOPED_TRACE(std::string(clase) + " fuerza " + std::to_string(c.fuerza) + (c.gatillo == Q ? " Q" : " button"));
      Mundo m(de(clase));
      m.asentar();
      m.estado().fuerza = c.fuerza;
      if (c.gatillo == Q) {
        // The key path takes two frames, one with Q down and one after its release, while the
        // button path fires in the first frame it is held.
        m.tecla(host::Key::Q, true);
        m.paso();
        EXPECT_FALSE(m.obj("poder").shown());  // fires when the key comes up
        m.tecla(host::Key::Q, false);
      } else {
        m.control().PBtrue();
      }
      m.paso();
      EXPECT_EQ(m.obj("poder").shown(), c.dispara);
      // Released after one frame so that the long wait below does not run with the button held.
      m.control().PBfalse();
      m.paso(55);  // 1.12 s in all
      EXPECT_FALSE(m.obj("poder").shown());
      EXPECT_EQ(m.estado().fuerza, c.dispara ? 0 : c.fuerza);
      EXPECT_EQ(m.escena(), "nivel");
    }
}

// The level's own final field decides, not the flag in the game state: with just the state flag
// set, firing leaves the player in "nivel". The load falls between 14 and 16 frames after the
// shot, that is between 0.28 and 0.32 s.
TEST(Jugador, AFinalLevelLoadsVfThreeTenthsAfterFiring) {
  struct Caso {
    bool nivelFinal, estadoFinal;
    const char* escena;
  } casos[] = {{true, false, "fin"}, {true, true, "fin"}, {false, true, "nivel"}};
  for (const char* clase : kClases)
    for (auto c : casos) {
      SCOPED_TRACE(std::string(clase) + " level final " + std::to_string(c.nivelFinal) + " state final " +
                   std::to_string(c.estadoFinal));
      Mundo m(de(clase, std::string(R"("final": )") + (c.nivelFinal ? "true" : "false") + ","));
      m.asentar();
      // Written after settling, since creation has already set this flag from the level's fields.
      m.estado().final = c.estadoFinal;
      m.estado().fuerza = 3;
      m.control().PBtrue();
      m.paso();
      m.control().PBfalse();
      m.paso(14);  // 0.28 s
      EXPECT_EQ(m.escena(), "nivel");
      m.paso(2);  // 0.32 s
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
    int sueltaTras;  // the button is let go after this many frames (0: held throughout)
    std::vector<float> vy;
  } casos[] = {
      {"held button", Boton, 0, {12, 12, 13.2f, 14.4f, 15.6f, 16.8f, 18.0f, 17.4f, 16.8f}},
      {"button let go in the air", Boton, 3, {12, 12, 13.2f, 14.4f, 13.8f, 13.2f}},
      {"keyboard", Teclado, 0, {12, 11.4f, 10.8f}},
  };
  // Held throughout, the button adds 5 x 1.2 = 6.0, from 12 to 18.0, and then each frame loses
  // 0.6. Let go after frame 3, it still gains once, to 14.4 in frame 4, and falls to 13.8 in frame
  // 5. The keyboard gets no such gain: 12, 11.4, 10.8.
  for (const char* clase : kClases)
    for (auto& c : casos) {
      SCOPED_TRACE(std::string(clase) + " " + c.nombre);
      Mundo m(de(clase));
      m.asentar();
      // The figures hold only for a jump from the floor, so a character that has not landed ends
      // the test here.
      ASSERT_TRUE(m.control().PuedoSaltar);
      if (c.modo == Boton)
        m.control().saltrue();
      else
        m.tecla(host::Key::Space, true);
      for (size_t n = 0; n < c.vy.size(); ++n) {
        m.paso();
        if (n == 0) {
          EXPECT_TRUE(m.obj("sali").shown());
        }
        // One frame of the space key is a full keyboard jump; releasing it keeps the later frames
        // free of key input.
        if (c.modo == Teclado && n == 0) m.tecla(host::Key::Space, false);
        // The index starts at 0, so n + 1 is the number of frames already played.
        if (c.sueltaTras && int(n + 1) == c.sueltaTras) m.control().salfalse();
        EXPECT_NEAR(m.jugador().body()->velocity().y, c.vy[n], 1e-3) << "frame " << n + 1;
      }
      // The tables stop while the speed is still upward, at 10.8 or more, so the character must
      // not count as falling yet.
      EXPECT_FALSE(m.control().caer());
    }
}

// A character created at height 5 has no floor below its feet. After a single step it can no
// longer jump, and its downward speed makes caer report a fall.
TEST(Jugador, FallingIsTheBodyGoingDown) {
  for (const char* clase : kClases) {
    SCOPED_TRACE(clase);
    Nivel n = de(clase);
    // Both places are needed: with poss 0 the start moves the character to i, which would
    // otherwise put it back near the floor.
    n.inicio = n.i = {0, 5, 0};
    Mundo m(n);
    m.paso();
    EXPECT_FALSE(m.control().PuedoSaltar);
    EXPECT_TRUE(m.control().caer());
  }
}

// Opposite inputs cancel to no movement, yet the character ends up facing left and pp is still
// shown, so pp follows the input and not the distance moved.
TEST(Jugador, WalkingByKeysAndButtons) {
  struct Caso {
    const char* nombre;
    bool d, a, derecha, izquierda;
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
      Mundo m(de(clase));
      m.asentar();
      float x = m.jugador().position().x;
      if (c.d) m.tecla(host::Key::D, true);
      if (c.a) m.tecla(host::Key::A, true);
      if (c.derecha) m.control().deretrue();
      if (c.izquierda) m.control().izqtrue();
      m.paso(5);  // 0.1 s at 3 units/s
      EXPECT_NEAR(m.jugador().position().x - x, c.dx, 1e-3);
      EXPECT_EQ(m.jugador().sprite()->flipX, c.espejo);
      EXPECT_TRUE(m.obj("pp").shown());
    }
}

// The two classes use different animator flags for walking, and the other class's flag must stay
// off.
TEST(Jugador, WalkingShowsTheChaptersFlagAndKeyReleaseClearsIt) {
  struct Caso {
    const char* clase;
    const char* camina;
    const char* otro;
  } casos[] = {{"Movimiento1", "correr", "camina"}, {"caminaV", "camina", "correr"}};
  for (auto c : casos) {
    SCOPED_TRACE(c.clase);
    Mundo m(de(c.clase));
    m.asentar();
    m.tecla(host::Key::D, true);
    m.paso(3);
    host::Animator& anim = *m.jugador().animator();
    EXPECT_TRUE(anim.getBool(c.camina));
    EXPECT_FALSE(anim.getBool(c.otro));
    m.tecla(host::Key::D, false);
    // Releasing a key is noticed in the next frame, so a step is needed before the flags are
    // checked.
    m.paso();
    EXPECT_FALSE(anim.getBool(c.camina));
    EXPECT_FALSE(m.obj("pp").shown());
    m.control().deretrue();
    m.paso(3);
    EXPECT_TRUE(anim.getBool(c.camina));
    // The button's release call clears the flag and hides pp by itself, so no step is run before
    // the checks.
    m.control().derefalse();
    EXPECT_FALSE(anim.getBool(c.camina));
    EXPECT_FALSE(m.obj("pp").shown());
  }
}

// The call only requests the load. The current scene stays in place until the next frame, so code
// after the call still runs in the old level.
TEST(Jugador, ButtonsLoadTheSceneTheyName) {
  for (const char* clase : kClases) {
    SCOPED_TRACE(clase);
    Mundo m(de(clase));
    m.paso();
    m.control().CargaNivel("fin");
    EXPECT_EQ(m.escena(), "nivel");
    m.paso();
    EXPECT_EQ(m.escena(), "fin");
  }
}

}  // namespace
}  // namespace playertest
