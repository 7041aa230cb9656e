// What the chapter-two controller does differently: flight, tilt steering, the ground controls,
// the flap mode and the tutorial's lives.
#include <cmath>

#include "player/nivel.h"

namespace playertest {
namespace {

// The text in campos is spliced in front of other JSON fields, so it must end with a comma, as in
// "tutorial": true, with the comma included. The entry point i is set to the same place as inicio,
// because with poss 0 the start moves the character to i and would otherwise undo the chosen
// height.
Nivel chapterTwo(std::string campos = "", host::Vec3 inicio = {0, 1.2f, 0}) {
  Nivel n;
  n.clase = "caminaV";
  n.campos = std::move(campos);
  n.inicio = n.i = inicio;
  return n;
}

const host::Vec3 kAlto{0, 30, 0};  // high enough to stay airborne for the whole test

// Eight deaths are one more than seven lives could cover. The scene still comes back as "nivel"
// with 7 lives, so the refill happens at each creation and not just at the first.
TEST(CaminaV, TutorialLevelsGiveSevenLivesAtEveryCreationAndNeverReachContinue) {
  Mundo m(chapterTwo(R"("tutorial": true,)"));
  EXPECT_EQ(m.estado().vidas, 7);
  for (int muerte = 0; muerte < 8; ++muerte) {
    m.asentar();
    m.llega("enemigo");
    ASSERT_TRUE(m.hastaCambio());
    EXPECT_EQ(m.escena(), "nivel");
    EXPECT_EQ(m.estado().vidas, 7);
  }
}

TEST(CaminaV, OutsideATutorialTheLivesAreLeftAlone) {
  Mundo m(chapterTwo());
  EXPECT_EQ(m.estado().vidas, 5);
}

// Movement has no dead zone but turning does: a tilt of 0.05 moves the character by 0.05 x 0.02 x
// 35 = 0.035 and keeps its facing, while 0.1 moves it by 0.07 and turns it.
TEST(CaminaV, TiltSteersInTheAirAndTurnsTheCharacterOnlyPastSixHundredths) {
  struct Caso {
    float tilt;
    bool espejoAntes;
    float dx;
    bool espejo;
  } casos[] = {
      {1.0f, true, 0.7f, false},     // 1 x 0.02 x 35: turns right
      {-1.0f, false, -0.7f, true},   // turns left
      {0.05f, true, 0.035f, true},   // too small to turn
      {-0.05f, false, -0.035f, false},
      {0.1f, true, 0.07f, false},
      {0, true, 0, true},
  };
  for (auto c : casos) {
    SCOPED_TRACE("tilt " + std::to_string(c.tilt) + " mirrored " + std::to_string(c.espejoAntes));
    Nivel n = chapterTwo("", kAlto);
    n.espejo = c.espejoAntes;
    Mundo m(n);
    // The first step lets the controller start and leave the ground state; the next one alone is
    // measured.
    m.paso();
    m.host.input().setAccelerometer({c.tilt, 0, 0});
    float x = m.jugador().position().x;
    m.paso();
    EXPECT_NEAR(m.jugador().position().x - x, c.dx, 1e-4);
    // The controller's own two values must differ by the same distance the character really moved.
    EXPECT_NEAR(m.dos().y1 - m.dos().x1, c.dx, 1e-4);
    EXPECT_EQ(m.jugador().sprite()->flipX, c.espejo);
  }
}

// Five airborne steps at full tilt would move the character by 3.5 units, so even slight steering
// on the ground would show.
TEST(CaminaV, TiltDoesNotSteerOnTheGround) {
  Mundo m(chapterTwo());
  m.asentar();
  m.host.input().setAccelerometer({1, 0, 0});
  float x = m.jugador().position().x;
  m.paso(5);
  EXPECT_NEAR(m.jugador().position().x, x, 1e-4);
}

// The start copies VelV into speed. Raising the option to 100 afterwards must not matter: the step
// still moves 1.0 and not 2.0.
TEST(CaminaV, TheTiltOptionIsReadAtStartOnly) {
  Mundo m(chapterTwo("", kAlto));
  m.estado().VelV = 50;
  m.paso();
  EXPECT_EQ(m.dos().speed, 50);
  m.estado().VelV = 100;
  m.host.input().setAccelerometer({1, 0, 0});
  float x = m.jugador().position().x;
  m.paso();
  EXPECT_NEAR(m.jugador().position().x - x, 1.0f, 1e-4);  // 1 x 0.02 x 50
}

// From a short drop onto the floor: ground controls go at once, the indicator only from the second
// airborne step, and the first grounded step swaps them back.
TEST(CaminaV, AirborneIndicatorFromTheSecondAirborneStep) {
  Mundo m(chapterTwo(R"("tutorial": true,)", {0, 2, 0}));
  // Expected visibility by group: f for the ground controls, bt for the airborne indicator and
  // tuto for the two tutorial objects.
  auto vistos = [&](bool f, bool bt, bool tuto) {
    EXPECT_EQ(m.obj("f1").shown(), f);
    EXPECT_EQ(m.obj("f2").shown(), f);
    EXPECT_EQ(m.obj("bp").shown(), f);
    EXPECT_EQ(m.obj("bt").shown(), bt);
    EXPECT_EQ(m.obj("tuto1").shown(), tuto);
    EXPECT_EQ(m.obj("tuto2").shown(), tuto);
  };
  // The first airborne step already hides the ground controls and sets boxvuela, but the indicator
  // bt waits for the second.
  m.paso();
  ASSERT_FALSE(m.dos().PuedoSaltar);
  EXPECT_TRUE(m.dos().boxvuela);
  vistos(false, false, true);
  m.paso();
  vistos(false, true, true);
  int pasos = 0;
  // The limit of 50 steps ends the loop if the character never lands, and the assertion after it
  // then fails. The inner check skips the landing step, whose expected picture differs.
  while (!m.dos().PuedoSaltar && pasos++ < 50) {
    m.paso();
    if (!m.dos().PuedoSaltar) vistos(false, true, true);
  }
  ASSERT_TRUE(m.dos().PuedoSaltar);
  vistos(true, false, false);
  EXPECT_FALSE(m.dos().boxvuela);
  EXPECT_FALSE(m.jugador().animator()->getBool("vuela"));
}

// Five frames of the D key give 0.02 x 5 x 3 = 0.3 units, the same as on the ground. The right
// button gives nothing while airborne.
TEST(CaminaV, InTheAirOnlyTheKeysWalk) {
  struct Caso {
    const char* nombre;
    bool tecla;
    float dx;
  } casos[] = {{"right button", false, 0}, {"D key", true, 0.3f}};
  for (auto c : casos) {
    SCOPED_TRACE(c.nombre);
    Mundo m(chapterTwo("", kAlto));
    m.paso();
    float x = m.jugador().position().x;
    if (c.tecla)
      m.tecla(host::Key::D, true);
    else
      m.dos().deretrue();
    m.paso(5);
    EXPECT_NEAR(m.jugador().position().x - x, c.dx, 1e-4);
    EXPECT_TRUE(m.jugador().animator()->getBool("vuela"));
  }
}

// The button is pressed in the air and not released. Landing must not turn that old press into
// walking; a new press after landing moves the usual 0.3.
TEST(CaminaV, TheRightButtonMustBePressedAgainAfterLanding) {
  Mundo m(chapterTwo("", {0, 1.6f, 0}));
  m.paso();
  m.dos().deretrue();
  m.asentar();
  ASSERT_TRUE(m.dos().PuedoSaltar);
  float x = m.jugador().position().x;
  m.paso(5);
  EXPECT_NEAR(m.jugador().position().x, x, 1e-4);
  m.dos().deretrue();
  m.paso(5);
  EXPECT_NEAR(m.jugador().position().x - x, 0.3f, 1e-4);
}

// With both buttons held, Movimiento1 stands still because the directions cancel. In caminaV
// firing drops the left press, so the right one alone walks 0.3 over the five frames.
TEST(CaminaV, FiringLetsGoOfTheLeftButtonOnly) {
  struct Caso {
    const char* clase;
    float dx;  // over five frames with both direction buttons held, firing in the first
  } casos[] = {{"Movimiento1", 0}, {"caminaV", 0.3f}};
  for (auto c : casos) {
    SCOPED_TRACE(c.clase);
    Nivel n;
    n.clase = c.clase;
    Mundo m(n);
    m.asentar();
    // Firing needs exactly three charges, and they are set after settling because the start
    // empties the power.
    m.estado().fuerza = 3;
    m.control().deretrue();
    m.control().izqtrue();
    m.control().PBtrue();
    float x = m.jugador().position().x;
    m.paso(5);
    EXPECT_TRUE(m.obj("poder").shown());
    EXPECT_NEAR(m.jugador().position().x - x, c.dx, 1e-4);
  }
}

// A press sets the vertical speed and does not add to it. The second flap comes when the speed has
// fallen to 7.4 - 4 x 0.6 = 5.0 and still gives 8, not 13.
TEST(CaminaV, FlapModeGivesTheFlapSpeedOncePerPressAlsoInTheAir) {
  Mundo m(chapterTwo(R"("vuela": true, "pv": 8,)", kAlto));
  m.paso(3);
  EXPECT_LT(m.jugador().body()->velocity().y, 0);
  for (int flap = 0; flap < 2; ++flap) {
    m.dos().saltrue();
    m.paso();
    EXPECT_NEAR(m.jugador().body()->velocity().y, 8, 1e-3);
    m.paso();  // the button is still held: gravity only
    EXPECT_NEAR(m.jugador().body()->velocity().y, 7.4f, 1e-3);
    m.paso(4);
    // Without this release the button would count as still held, and the next round would give no
    // new flap.
    m.dos().salfalse();
  }
  m.tecla(host::Key::Space, true);
  m.paso();
  EXPECT_NEAR(m.jugador().body()->velocity().y, 8, 1e-3);
}

// High above any floor, a step in flap mode still reports PuedoSaltar, so the D key starts the
// walking animation and shows pp as it would on the ground.
TEST(CaminaV, FlapModeCountsAsGroundedForWalkingUntilTheNextStep) {
  Mundo m(chapterTwo(R"("vuela": true, "pv": 8,)", kAlto));
  m.paso();
  m.tecla(host::Key::D, true);
  m.paso();
  EXPECT_TRUE(m.dos().PuedoSaltar);
  EXPECT_TRUE(m.jugador().animator()->getBool("camina"));
  EXPECT_TRUE(m.obj("pp").shown());
}

}  // namespace
}  // namespace playertest
