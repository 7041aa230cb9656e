// The two-point movement and the waits, as the three patrolling movers use them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "enemies/mountros.h"
#include "escena.h"

namespace {

using testsupport::kCuadro;
using testsupport::marca;
using testsupport::TestWorld;

/// A mover "m" at the origin of class `clase` heading for the marker "b" at (bx, 0); mountros mirrors
/// the sprite of "cara".
std::vector<std::string> patrulla(const std::string& clase, float bx, const std::string& campos) {
  // The mover is its own ct, and extra fields are appended after a comma, so campos must not begin
  // with one.
  std::string f = R"("ct": "#m", "TB": "#b")";
  if (clase == "mountros") f += R"(, "mounstro": "#cara")";
  if (!campos.empty()) f += ", " + campos;
  // The order matters to callers: the Mountros tests replace entry 1 to give cara another sprite
  // or none.
  return {R"({"id": "m", "behaviours": [{"class": ")" + clase + R"(", "fields": {)" + f + "}}]}",
          R"({"id": "cara", "sprite": {}})", marca("b", bx)};
}

float cont(TestWorld& w, const std::string& clase) { return w.campo<float>("m", clase, "cont"); }

/// The frames (counted from 1) in which the mover arrived somewhere.
std::vector<int> llegadas(TestWorld& w, const std::string& clase, int frames) {
  // An arrival is seen as a change of cont from one frame to the next. As antes begins at 0, the
  // mover must be fresh, and the frame numbers count from this call.
  std::vector<int> out;
  float antes = 0;
  for (int i = 1; i <= frames; ++i) {
    w.frames(1, kCuadro);
    if (cont(w, clase) != antes) out.push_back(i);
    antes = cont(w, clase);
  }
  return out;
}

class Patrulla : public testing::TestWithParam<std::string> {
 protected:
  const std::string& clase() const { return GetParam(); }
};

// GoogleTest accepts only ASCII letters and digits in the suffix of a parameterised test, so the
// name with ñ is spelled without it; the parameter itself keeps the ñ.
INSTANTIATE_TEST_SUITE_P(Movers, Patrulla, testing::Values("mountros", "arañacae", "placa"),
                         [](const auto& info) { return info.param == "arañacae" ? std::string("aranacae") : info.param; });

// A frame covers speed/16 units. At 15.2 that is 0.95, which leaves 0.05 to the marker and counts
// as an arrival; at 14 it is 0.875, and the 0.125 left is too far. Longer steps are cut at the
// marker.
TEST_P(Patrulla, FirstFrameStepsTowardsTheMarkerAndArrivesWithinATenth) {
  struct Caso {
    const char* nombre;
    float speed, bx;
    float x;  // after the first frame
    float cont;
  } casos[] = {
      {"a step longer than the way lands exactly on the marker", 32, 1, 1, 1},
      {"a step exactly as long as the way lands on it", 16, 1, 1, 1},
      {"stopping 0.05 short counts as an arrival", 15.2f, 1, 0.95f, 1},
      {"stopping 0.125 short does not", 14, 1, 0.875f, 0},
      {"speed 0 stays put and never arrives", 0, 5, 0, 0},
      {"speed 0 within a tenth of the marker arrives at once", 0, 0.05f, 0, 1},
      {"a marker at the start point is an arrival in the first frame", 16, 0, 0, 1},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    TestWorld w;
    w.entra(patrulla(clase(), c.bx, R"("t": 0.5, "speed": )" + std::to_string(c.speed)));
    w.frames(1, kCuadro);
    EXPECT_NEAR(w.x("m"), c.x, 1e-5);
    EXPECT_EQ(cont(w, clase()), c.cont);
    w.sinErrores();
  }
}

// The target is swapped in the arrival frame, before the wait begins. Frame 17 makes the whole leg
// back, arrives at 0 and swaps the target to the marker again.
TEST_P(Patrulla, ArrivingSwapsTheTargetBackToTheStartPoint) {
  TestWorld w;
  w.entra(patrulla(clase(), 1, R"("t": 0.5, "speed": 16)"));
  w.frames(1, kCuadro);
  EXPECT_EQ(w.campo<host::Vec3>("m", clase(), "next"), (host::Vec3{0, 0, 0}));
  w.frames(16, kCuadro);  // the one-second wait at the far point, then the leg back
  EXPECT_EQ(w.x("m"), 0);
  EXPECT_EQ(w.campo<host::Vec3>("m", clase(), "next"), (host::Vec3{1, 0, 0}));
}

TEST_P(Patrulla, SpeedZeroNeverArrivesOverManyFrames) {
  TestWorld w;
  w.entra(patrulla(clase(), 5, R"("t": 0, "speed": 0)"));
  w.frames(200, kCuadro);
  EXPECT_EQ(w.x("m"), 0);
  EXPECT_EQ(cont(w, clase()), 0);
}

// A second is 16 frames and the scene's t of 0.5 s is 8, and each leg takes one frame. In the
// first row the arrivals in 1, 17 and 25 are therefore 16 and then 8 frames apart. A wait's last
// frame also moves: with empieza false the half second ends in frame 8 and the mover arrives
// there.
TEST_P(Patrulla, WaitsTakeTurnsAtTheTwoEnds) {
  struct Caso {
    const char* campos;
    std::vector<int> llegadas;
  } casos[] = {
      // One second at the far point, the scene's half second back at the start.
      {R"("direccion": true, "empieza": true)", {1, 17, 25, 41, 49}},
      // The first leg waits the scene's half second.
      {R"("direccion": true, "empieza": false)", {8, 24, 32, 48}},
      // Starting with direccion false the first far-point wait is m (0) and t is lost: 0 and 1 s.
      {R"("direccion": false, "empieza": true)", {1, 2, 18, 19, 35, 36}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.campos);
    TestWorld w;
    w.entra(patrulla(clase(), 1, std::string(R"("t": 0.5, "speed": 16, )") + c.campos));
    EXPECT_EQ(llegadas(w, clase(), 50), c.llegadas);
  }
}

// Fifty frames at scale 0 must use up none of the wait. The waiting mover then still stands after
// 7 frames and moves in the 8th, while the one that starts at once moves in the first.
TEST_P(Patrulla, TimeScaleZeroMovesNothingAndRunsNoWaitDown) {
  for (bool empieza : {true, false}) {
    SCOPED_TRACE(empieza ? "empieza" : "waits first");
    TestWorld w;
    w.entra(patrulla(clase(), 1, std::string(R"("t": 0.5, "speed": 16, "empieza": )") + (empieza ? "true" : "false")));
    w.host.time().setTimeScale(0);
    w.frames(50, kCuadro);
    EXPECT_EQ(w.x("m"), 0);
    EXPECT_EQ(cont(w, clase()), 0);
    w.host.time().setTimeScale(1);
    if (!empieza) {
      w.frames(7, kCuadro);  // the whole half second is still to wait
      EXPECT_EQ(w.x("m"), 0);
    }
    w.frames(1, kCuadro);
    EXPECT_EQ(w.x("m"), 1);
  }
}

// Legs of no length give the same arrival frames as legs of one unit at this speed, since either
// kind is finished within a single frame.
TEST_P(Patrulla, AMarkerAtTheStartGivesAnArrivalAtTheEndOfEveryWait) {
  TestWorld w;
  w.entra(patrulla(clase(), 0, R"("t": 0.5, "speed": 16)"));
  EXPECT_EQ(llegadas(w, clase(), 50), (std::vector<int>{1, 17, 25, 41, 49}));
  EXPECT_EQ(w.campo<host::Vec3>("m", clase(), "next"), (host::Vec3{0, 0, 0}));
}

// Legs of one frame each, waits of 1 s and 0.5 s: arrivals in frames 1 (far), 17, 25 (far), 41, 49.
TEST(Patrulla, HaltingRulesOfEachMover) {
  // With quieto alone, arañacae and placa go out, back and out again, then halt at their third
  // arrival, while araña halts the spider at its first. mountros heeds quieto only when prim is
  // already set, and then never leaves. The unhalted movers arrive for the fifth time in frame 49
  // and wait 16 frames there, so frame 60 still finds them at the marker.
  struct Caso {
    const char* clase;
    const char* campos;
    float contAl25;   // after the third arrival's frame
    bool primAl25;
    float contAl60;
    float xAl60;
  } casos[] = {
      {"arañacae", R"("quieto": true)", 3, true, 3, 1},
      {"placa", R"("quieto": true)", 3, true, 3, 1},
      {"arañacae", R"("araña": true)", 1, true, 1, 1},
      {"arañacae", "", 3, true, 5, 1},
      {"placa", "", 3, true, 5, 1},
      {"mountros", R"("quieto": true)", 3, false, 5, 1},
      {"mountros", R"("araña": true)", 3, false, 5, 1},
      {"mountros", R"("quieto": true, "prim": true)", 0, true, 0, 0},
      {"placa", R"("quieto": true, "prim": true)", 0, true, 0, 0},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.clase) + " " + c.campos);
    TestWorld w;
    // The separating comma is added only for rows that have extra fields; otherwise the JSON would
    // end in a stray one.
    w.entra(patrulla(c.clase, 1, std::string(R"("t": 0.5, "speed": 16)") + (*c.campos ? ", " : "") + c.campos));
    w.frames(25, kCuadro);
    EXPECT_EQ(cont(w, c.clase), c.contAl25);
    EXPECT_EQ(w.campo<bool>("m", c.clase, "prim"), c.primAl25);
    w.frames(35, kCuadro);
    EXPECT_EQ(cont(w, c.clase), c.contAl60);
    EXPECT_EQ(w.x("m"), c.xAl60);
  }
}

// The way of 2 units takes two frames of 1 unit each. With t at 0 no wait could hide a leg back,
// so standing still for 100 more frames is due to quieto, which the arrival itself has set.
TEST(Patrulla, DroppingSpiderStaysAtTheFarPointWithTheTargetSwapped) {
  TestWorld w;
  w.entra(patrulla("arañacae", 2, R"("t": 0, "speed": 16, "araña": true)"));
  w.frames(2, kCuadro);
  EXPECT_EQ(w.x("m"), 2);
  EXPECT_EQ(w.campo<host::Vec3>("m", "arañacae", "next"), (host::Vec3{0, 0, 0}));
  EXPECT_TRUE(w.campo<bool>("m", "arañacae", "quieto"));
  w.frames(100, kCuadro);
  EXPECT_EQ(w.x("m"), 2);
  EXPECT_EQ(cont(w, "arañacae"), 1);
}

// Each arrival flips the sprite and leaves in chec the state it had just before, so esperado
// always holds the value from before the coming flip.
TEST(Mountros, MirrorsItsMonsterAtEveryEndAndRemembersTheFormerState) {
  for (bool inicial : {false, true}) {
    SCOPED_TRACE(inicial ? "starts mirrored" : "starts unmirrored");
    TestWorld w;
    auto objetos = patrulla("mountros", 1, R"("t": 0.5, "speed": 16)");
    objetos[1] = std::string(R"({"id": "cara", "sprite": {"flipX": )") + (inicial ? "true" : "false") + "}}";
    w.entra(objetos);
    bool esperado = inicial;
    for (int llegada : {1, 17, 25, 41}) {
      // Runs from the present frame to the listed one, that is 1, 16, 8 and 16 frames, so each
      // check falls right on an arrival.
      w.frames(llegada - static_cast<int>(w.host.time().frameCount()), kCuadro);
      EXPECT_EQ(w.obj("cara").sprite()->flipX, !esperado) << "arrival in frame " << llegada;
      EXPECT_EQ(w.comp<mountros>("m").chec, esperado);
      esperado = !esperado;
    }
    // Only the monster's sprite turns.
    EXPECT_EQ(w.obj("m").sprite(), nullptr);
  }
}

// The first arrival, in frame 1, already needs the sprite; the run goes on past the second, in
// frame 17, to show that the error stops nothing.
TEST(Mountros, AMonsterWithoutASpriteIsReportedNotACrash) {
  TestWorld w;
  auto objetos = patrulla("mountros", 1, R"("t": 0.5, "speed": 16)");
  objetos[1] = R"({"id": "cara"})";
  w.entra(objetos);
  w.frames(20, kCuadro);
  EXPECT_TRUE(w.host.log().contains(host::LogLevel::Error, "mountros on 'm': object 'cara' has no sprite"));
}

}  // namespace
