// The chasing enemy and its companion reference.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "enemies/seguimiento.h"
#include "enemies/verifica.h"
#include "escena.h"

namespace {

using testsupport::kCuadro;
using testsupport::marca;
using testsupport::TestWorld;

/// Enemy "e" at the origin chasing "obj" at (ox, oy); wheels "r1", "r2"; "des" to hide.
std::vector<std::string> caza(float ox, float oy, const std::string& campos) {
  // `campos` closes the field list, so it must hold at least one field and end without a comma for
  // the object to stay valid JSON.
  return {R"({"id": "e", "sprite": {}, "animator": {}, "behaviours": [{"class": "seguimiento", "fields": {
              "ct": "#e", "TB": "#obj", "rueda1": "#r1", "rueda2": "#r2", "des": "#des", )" +
              campos + "}}]}",
          marca("obj", ox, oy), marca("r1", 0), marca("r2", 0), marca("des", 0)};
}

// Joins the flags that stand with "+", or gives "-" for none, so comparing the result with a
// single name also proves that the other two are down.
std::string bandera(TestWorld& w) {
  std::string s;
  for (const char* f : {"explota", "quieto", "corriendo"})
    if (w.flag("e", f)) s += s.empty() ? f : std::string("+") + f;
  return s.empty() ? "-" : s;
}

TEST(Seguimiento, FacesTheTargetALevelTargetCountingAsOnTheRight) {
  struct Caso {
    float ox;
    bool espejo;
    float road;
  } casos[] = {{-1, false, -30}, {0, true, 30}, {1, true, 30}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.ox);
    TestWorld w;
    w.entra(caza(c.ox, 0, R"("speed": 0, "t": 5)"));
    // The sprite starts facing the wrong way, so the check below holds only if the frame itself
    // writes flipX.
    w.obj("e").sprite()->flipX = !c.espejo;
    w.frames(1, kCuadro);
    EXPECT_EQ(w.obj("e").sprite()->flipX, c.espejo);
    EXPECT_EQ(w.comp<seguimiento>("e").road, c.road);
  }
}

TEST(Seguimiento, RestsWindsUpRunsAndCatchesOnlyOnAnExactLanding) {
  TestWorld w;
  // Steps of 0.05 towards a target 0.08 away: the first step ends 0.03 short, which is no catch.
  w.entra(caza(0.08f, 0, R"("speed": 0.8, "t": 1)"));
  // A frame lasts 1/16 s. Frame 15 is 0.9375 s, still at rest; frame 16 reaches 1 s, which is also
  // t, so the run starts with no wind-up between. In frame 17 the 0.03 left is less than a step,
  // so the enemy lands exactly on the target.
  struct Paso {
    int cuadro;
    float x;
    const char* bandera;
  } pasos[] = {{15, 0, "-"}, {16, 0.05f, "corriendo"}, {17, 0.08f, "quieto"}, {32, 0.08f, "quieto"}};
  for (const Paso& p : pasos) {
    // `cuadro` counts from the start of the scene, so only the difference from the host's own
    // frame counter is played.
    w.frames(p.cuadro - static_cast<int>(w.host.time().frameCount()), kCuadro);
    EXPECT_NEAR(w.x("e"), p.x, 1e-6) << "frame " << p.cuadro;
    EXPECT_EQ(bandera(w), p.bandera) << "frame " << p.cuadro;
  }
}

TEST(Seguimiento, WindsUpForTheTimeBetweenOneSecondAndT) {
  TestWorld w;
  // The wind-up spans 1 s to 2 s, that is frames 16 to 31; the checks sit on both sides of each
  // edge.
  w.entra(caza(3, 0, R"("speed": 2, "t": 2)"));
  w.frames(15, kCuadro);
  EXPECT_EQ(bandera(w), "-");
  w.frames(1, kCuadro);
  EXPECT_EQ(bandera(w), "explota");
  w.frames(15, kCuadro);
  EXPECT_EQ(bandera(w), "explota");
  EXPECT_EQ(w.x("e"), 0);
  w.frames(1, kCuadro);
  EXPECT_EQ(bandera(w), "corriendo");
  EXPECT_GT(w.x("e"), 0);
}

TEST(Seguimiento, ATargetThatStaysAheadIsNeverCaught) {
  TestWorld w;
  w.entra(caza(1, 0, R"("speed": 2, "t": 1)"));
  for (int i = 0; i < 16 * 5; ++i) {
    // The target gains 3/16 a frame and the enemy 2/16, so the gap grows. After 80 frames the
    // target is at 16, while the enemy, running since frame 16, has made 65 steps of 0.125 and
    // stands near 8.1.
    w.obj("obj").translateWorld({3 * kCuadro, 0, 0});
    w.frames(1, kCuadro);
    if (i >= 15) {
      ASSERT_EQ(bandera(w), "corriendo") << "frame " << i + 1;
    }
  }
  EXPECT_GT(w.x("e"), 7);
}

TEST(Seguimiento, KeepsItsOwnHeightFromTheFirstWindUpOn) {
  struct Caso {
    const char* nombre;
    const char* t;
    bool subeAntes;  // climbs towards the marker's start position before the first second
  } casos[] = {{"running only after the wind-up", "2", false}, {"running before the first second", "0.5", true}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    TestWorld w;
    w.entra(caza(3, 5, std::string(R"("speed": 2, "t": )") + c.t));
    w.frames(16, kCuadro);
    // The height reached at 1 s is the reference: from here on `next` takes its x from the marker
    // but its y from the enemy, so a climb begun at 0.5 s stops where it is.
    const float y = w.y("e");
    EXPECT_EQ(y > 0, c.subeAntes);
    EXPECT_EQ(w.comp<seguimiento>("e").next, (host::Vec3{3, y, 0}));
    w.frames(32, kCuadro);
    EXPECT_EQ(w.y("e"), y);
    EXPECT_GT(w.x("e"), 1);
  }
}

TEST(Seguimiento, TurnsBothWheelsByRoadInEveryRunningFrame) {
  struct Caso {
    float ox;
    float grados;  // after two running frames
  } casos[] = {{3, 60}, {-3, -60}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.ox);
    TestWorld w;
    w.entra(caza(c.ox, 0, R"("speed": 1, "t": 1)"));
    // Frame 15 is the last one at rest; the two frames after it run and turn the wheels by 30
    // degrees each.
    w.frames(15, kCuadro);
    EXPECT_NEAR(w.obj("r1").rotation().zDegrees(), 0, 1e-3);
    w.frames(2, kCuadro);
    EXPECT_NEAR(w.obj("r1").rotation().zDegrees(), c.grados, 1e-3);
    EXPECT_NEAR(w.obj("r2").rotation().zDegrees(), c.grados, 1e-3);
  }
}

TEST(Seguimiento, HidesDesAgainInEveryFrameFromTheFirstSecond) {
  struct Caso {
    const char* campos;
    bool ocultoAntesDe1s;  // at 0.9375 s
    bool ocultoDespues;    // one frame after being shown again, past 1 s
  } casos[] = {
      {R"("desaparece": true, "t": 2)", false, true},
      {R"("desaparece": true, "t": 0.5)", false, true},  // running since 0.5 s does not hide it
      {R"("desaparece": false, "t": 2)", false, false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.campos);
    TestWorld w;
    w.entra(caza(30, 0, std::string(R"("speed": 1, )") + c.campos));
    w.frames(15, kCuadro);
    EXPECT_EQ(!w.shown("des"), c.ocultoAntesDe1s);
    w.frames(2, kCuadro);
    // Shown again by hand at frame 17, so a behaviour that hid it just once, on reaching 1 s,
    // would fail the check after frame 18.
    w.obj("des").show();
    w.frames(1, kCuadro);
    EXPECT_EQ(!w.shown("des"), c.ocultoDespues);
  }
}

TEST(Verifica, HoldsTheChasingEnemyItIsGiven) {
  TestWorld w;
  auto objetos = caza(1, 0, R"("speed": 1, "t": 1)");
  objetos.push_back(R"({"id": "v", "behaviours": [{"class": "verifica", "fields": {"seg": "#e"}}]})");
  w.entra(objetos);
  EXPECT_EQ(w.comp<verifica>("v").seg.get(), &w.comp<seguimiento>("e"));
}

}  // namespace
