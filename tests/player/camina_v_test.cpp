// What the chapter-two controller does differently: flight, tilt steering, the ground controls,
// the flap mode and the tutorial's lives.
#include <cmath>

#include "player/nivel.h"

namespace {

using testsupport::asentar;
using testsupport::carga;
using testsupport::control;
using testsupport::dos;
using testsupport::hastaCambio;
using testsupport::jugador;
using testsupport::kPaso;
using testsupport::llega;
using testsupport::Nivel;
using testsupport::tecla;
using testsupport::TestWorld;

// campos is raw JSON spliced in among the other fields, so a non-empty text must end with a comma.
// inicio and i get the same place because a start with poss 0 moves the character to i; with only
// inicio changed, a high start would be lost.
Nivel chapterTwo(std::string campos = "", host::Vec3 inicio = {0, 1.2f, 0}) {
  Nivel n;
  n.clase = "caminaV";
  n.campos = std::move(campos);
  n.inicio = n.i = inicio;
  return n;
}

const host::Vec3 kAlto{0, 30, 0};  // high enough to stay airborne for the whole test

TEST(CaminaV, TutorialLevelsGiveSevenLivesAtEveryCreationAndNeverReachContinue) {
  TestWorld m;
  carga(m, chapterTwo(R"("tutorial": true,)"));
  // Read before any frame has run, so the lives come from creation and not from the start.
  EXPECT_EQ(m.estado().vidas, 7);
  // Eight deaths are one more than the seven lives, so lives given only once would run out within
  // the loop.
  for (int muerte = 0; muerte < 8; ++muerte) {
    asentar(m);
    llega(m, "enemigo");
    ASSERT_TRUE(hastaCambio(m));
    EXPECT_EQ(m.escena(), "nivel");
    EXPECT_EQ(m.estado().vidas, 7);
  }
}

TEST(CaminaV, OutsideATutorialTheLivesAreLeftAlone) {
  TestWorld m;
  carga(m, chapterTwo());
  EXPECT_EQ(m.estado().vidas, 5);
}

TEST(CaminaV, TiltSteersInTheAirAndTurnsTheCharacterOnlyPastSixHundredths) {
  struct Caso {
    float tilt;
    bool espejoAntes;
    // Expected move in one step: tilt x 0.02 s x speed 35, so 0.05 gives 0.035.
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
    // Facing starts opposite to the tilt in the turning cases, so a turn is seen as a change and a
    // missing one as none.
    n.espejo = c.espejoAntes;
    TestWorld m;
    carga(m, n);
    // Lets the start place the character before the position is taken; otherwise that move would
    // count as steering.
    m.frames(1, kPaso);
    m.host.input().setAccelerometer({c.tilt, 0, 0});
    float x = jugador(m).position().x;
    m.frames(1, kPaso);
    EXPECT_NEAR(jugador(m).position().x - x, c.dx, 1e-4);
    // The controller's own pair x1 and y1 must differ by the same distance the character moved.
    EXPECT_NEAR(dos(m).y1 - dos(m).x1, c.dx, 1e-4);
    EXPECT_EQ(jugador(m).sprite()->flipX, c.espejo);
  }
}

TEST(CaminaV, TiltDoesNotSteerOnTheGround) {
  TestWorld m;
  carga(m, chapterTwo());
  asentar(m);
  m.host.input().setAccelerometer({1, 0, 0});
  float x = jugador(m).position().x;
  m.frames(5, kPaso);
  EXPECT_NEAR(jugador(m).position().x, x, 1e-4);
}

TEST(CaminaV, TheTiltOptionIsReadAtStartOnly) {
  TestWorld m;
  carga(m, chapterTwo("", kAlto));
  m.estado().VelV = 50;
  m.frames(1, kPaso);
  EXPECT_EQ(dos(m).speed, 50);
  // Changed after the start, so it must have no effect: reading it again would move the character
  // 2.0 instead of 1.0.
  m.estado().VelV = 100;
  m.host.input().setAccelerometer({1, 0, 0});
  float x = jugador(m).position().x;
  m.frames(1, kPaso);
  EXPECT_NEAR(jugador(m).position().x - x, 1.0f, 1e-4);  // 1 x 0.02 x 50
}

// From a short drop onto the floor: ground controls go at once, the indicator only from the second
// airborne step, and the first grounded step swaps them back.
TEST(CaminaV, AirborneIndicatorFromTheSecondAirborneStep) {
  TestWorld m;
  carga(m, chapterTwo(R"("tutorial": true,)", {0, 2, 0}));
  // f stands for the three ground controls, bt for the airborne indicator and tuto for the two
  // tutorial objects.
  auto vistos = [&](bool f, bool bt, bool tuto) {
    EXPECT_EQ(m.obj("f1").shown(), f);
    EXPECT_EQ(m.obj("f2").shown(), f);
    EXPECT_EQ(m.obj("bp").shown(), f);
    EXPECT_EQ(m.obj("bt").shown(), bt);
    EXPECT_EQ(m.obj("tuto1").shown(), tuto);
    EXPECT_EQ(m.obj("tuto2").shown(), tuto);
  };
  m.frames(1, kPaso);
  ASSERT_FALSE(dos(m).PuedoSaltar);
  EXPECT_TRUE(dos(m).boxvuela);
  vistos(false, false, true);
  m.frames(1, kPaso);
  vistos(false, true, true);
  int pasos = 0;
  // The limit of 50 steps ends the loop if the character does not land, and the assertion after it
  // then fails.
  while (!dos(m).PuedoSaltar && pasos++ < 50) {
    m.frames(1, kPaso);
    // The step that lands has already swapped the controls back, so it is left to the checks after
    // the loop.
    if (!dos(m).PuedoSaltar) vistos(false, true, true);
  }
  ASSERT_TRUE(dos(m).PuedoSaltar);
  vistos(true, false, false);
  EXPECT_FALSE(dos(m).boxvuela);
  EXPECT_FALSE(jugador(m).animator()->getBool("vuela"));
}

TEST(CaminaV, InTheAirOnlyTheKeysWalk) {
  struct Caso {
    const char* nombre;
    bool tecla;
    // Five steps of 0.02 s at 3 units/s make 0.3; the button gives nothing in the air.
    float dx;
  } casos[] = {{"right button", false, 0}, {"D key", true, 0.3f}};
  for (auto c : casos) {
    SCOPED_TRACE(c.nombre);
    TestWorld m;
    carga(m, chapterTwo("", kAlto));
    m.frames(1, kPaso);
    float x = jugador(m).position().x;
    if (c.tecla) tecla(m, host::Key::D, true);
    else dos(m).deretrue();
    m.frames(5, kPaso);
    EXPECT_NEAR(jugador(m).position().x - x, c.dx, 1e-4);
    EXPECT_TRUE(jugador(m).animator()->getBool("vuela"));
  }
}

TEST(CaminaV, TheRightButtonMustBePressedAgainAfterLanding) {
  TestWorld m;
  carga(m, chapterTwo("", {0, 1.6f, 0}));
  m.frames(1, kPaso);
  // Pressed while still falling and not let go: the press must not carry over into walking on the
  // floor.
  dos(m).deretrue();
  asentar(m);
  ASSERT_TRUE(dos(m).PuedoSaltar);
  float x = jugador(m).position().x;
  m.frames(5, kPaso);
  EXPECT_NEAR(jugador(m).position().x, x, 1e-4);
  dos(m).deretrue();
  m.frames(5, kPaso);
  EXPECT_NEAR(jugador(m).position().x - x, 0.3f, 1e-4);
}

TEST(CaminaV, FiringLetsGoOfTheLeftButtonOnly) {
  struct Caso {
    const char* clase;
    float dx;  // over five frames with both direction buttons held, firing in the first
  } casos[] = {{"Movimiento1", 0}, {"caminaV", 0.3f}};
  for (auto c : casos) {
    SCOPED_TRACE(c.clase);
    Nivel n;
    n.clase = c.clase;
    TestWorld m;
    carga(m, n);
    asentar(m);
    // Set once the character has settled, because the start empties the power, and three is the
    // only charge that fires.
    m.estado().fuerza = 3;
    // With both directions held the moves cancel. Movimiento1 stays at 0 after firing, while
    // caminaV drops the left one and walks right for 5 x 0.06 = 0.3.
    control(m).deretrue();
    control(m).izqtrue();
    control(m).PBtrue();
    float x = jugador(m).position().x;
    m.frames(5, kPaso);
    EXPECT_TRUE(m.obj("poder").shown());
    EXPECT_NEAR(jugador(m).position().x - x, c.dx, 1e-4);
  }
}

TEST(CaminaV, FlapModeGivesTheFlapSpeedOncePerPressAlsoInTheAir) {
  TestWorld m;
  carga(m, chapterTwo(R"("vuela": true, "pv": 8,)", kAlto));
  m.frames(3, kPaso);
  // Falling first shows that a flap sets the speed to pv and does not add to it.
  EXPECT_LT(jugador(m).body()->velocity().y, 0);
  for (int flap = 0; flap < 2; ++flap) {
    dos(m).saltrue();
    m.frames(1, kPaso);
    EXPECT_NEAR(jugador(m).body()->velocity().y, 8, 1e-3);
    m.frames(1, kPaso);  // the button is still held: gravity only
    EXPECT_NEAR(jugador(m).body()->velocity().y, 7.4f, 1e-3);
    // Four more steps of gravity bring 7.4 down to 5.0, and the release lets the next press count
    // as a new flap back to 8.
    m.frames(4, kPaso);
    dos(m).salfalse();
  }
  tecla(m, host::Key::Space, true);
  m.frames(1, kPaso);
  EXPECT_NEAR(jugador(m).body()->velocity().y, 8, 1e-3);
}

TEST(CaminaV, FlapModeCountsAsGroundedForWalkingUntilTheNextStep) {
  TestWorld m;
  carga(m, chapterTwo(R"("vuela": true, "pv": 8,)", kAlto));
  m.frames(1, kPaso);
  tecla(m, host::Key::D, true);
  m.frames(1, kPaso);
  // The character is 30 units up, yet flap mode reports ground, so the walking flag and pp appear
  // as they do on the floor.
  EXPECT_TRUE(dos(m).PuedoSaltar);
  EXPECT_TRUE(jugador(m).animator()->getBool("camina"));
  EXPECT_TRUE(m.obj("pp").shown());
}

}  // namespace
