// The wheeled pursuers and the two behaviours without effect.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "escena.h"
#include "host/host.h"

namespace {

using testsupport::kCuadro;
using testsupport::marca;
using testsupport::TestWorld;

/// Vehicle "v" at the origin driving to "b" at (bx, 0), wheels "w1" to "w4", decorations "r1", "r2".
std::vector<std::string> vehiculo(float bx, const std::string& campos, bool espejo = false) {
  return {std::string(R"({"id": "v", "sprite": {"flipX": )") + (espejo ? "true" : "false") +
              R"(}, "behaviours": [{"class": "M_movimiento", "fields": {
              "este": "#v", "ct": "#v", "TB": "#b", "rueda1": "#w1", "rueda2": "#w2", "rue1": "#w3",
              "rue2": "#w4", "R1": "#r1", "R2": "#r2", )" +
              campos + "}}]}",
          marca("b", bx), marca("w1", 0), marca("w2", 0), marca("w3", 0), marca("w4", 0), marca("r1", 0), marca("r2", 0)};
}

float giro(TestWorld& w, const char* id) { return w.obj(id).rotation().zDegrees(); }

TEST(M_movimiento, TurnsAndSwapsDecorationsAtEachEndAndSpinsTheWheelsOnlyWhileDriving) {
  struct Caso {
    bool espejo;             // at start
    bool r1, r2;             // after the first arrival
    float road;              // after the first arrival
    float ruedas;            // degrees after the second leg's one driving frame
  } casos[] = {{false, false, true, 30, 10 + 30}, {true, true, false, -30, 10 - 30}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.espejo ? "starts mirrored" : "starts unmirrored");
    TestWorld w;
    // Legs of one frame, half a second of wait before each.
    w.entra(vehiculo(1, R"("speed": 16, "t": 0.5, "road": 10)", c.espejo));
    w.frames(7, kCuadro);
    EXPECT_EQ(w.x("v"), 0);
    for (const char* r : {"w1", "w2", "w3", "w4"}) EXPECT_NEAR(giro(w, r), 0, 1e-3);
    w.frames(1, kCuadro);
    EXPECT_EQ(w.x("v"), 1);
    EXPECT_EQ(w.obj("v").sprite()->flipX, !c.espejo);
    EXPECT_EQ(w.shown("r1"), c.r1);
    EXPECT_EQ(w.shown("r2"), c.r2);
    EXPECT_EQ(w.campo<float>("v", "M_movimiento", "road"), c.road);
    w.frames(8, kCuadro);
    EXPECT_EQ(w.x("v"), 0);
    EXPECT_EQ(w.obj("v").sprite()->flipX, c.espejo);
    EXPECT_EQ(w.shown("r1"), !c.r1);
    EXPECT_EQ(w.shown("r2"), !c.r2);
    for (const char* r : {"w1", "w2", "w3", "w4"}) EXPECT_NEAR(giro(w, r), c.ruedas, 1e-3) << r;
  }
}

TEST(M_movimiento, DobleAlternatesTheTwoSpeedsAfterTheFirstLeg) {
  struct Caso {
    bool doble;
    std::vector<float> pasos;  // x after each of the first eight frames
  } casos[] = {
      {false, {2, 4, 2, 0, 2, 4, 2, 0}},
      // speed 2 per frame out, speed2 1 per frame back, speed3 3 per frame out again
      {true, {2, 4, 3, 2, 1, 0, 3, 4}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.doble ? "doble" : "single speed");
    TestWorld w;
    w.entra(vehiculo(4, std::string(R"("speed": 32, "speed2": 16, "speed3": 48, "t": 0, "doble": )") +
                            (c.doble ? "true" : "false")));
    std::vector<float> xs;
    for (int i = 0; i < 8; ++i) {
      w.frames(1, kCuadro);
      xs.push_back(w.x("v"));
    }
    EXPECT_EQ(xs, c.pasos);
  }
}

TEST(M_movimiento, ThePowerKnocksItOutInAnyState) {
  struct Caso {
    const char* tag;
    bool oculto;
  } casos[] = {{"poder", true}, {"Poder", false}, {"Player", false}, {"Enemigo", false}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.tag);
    TestWorld w;
    auto objetos = vehiculo(1, R"("speed": 16, "t": 100)");
    objetos.push_back(R"({"id": "golpe"})");
    w.entra(objetos);
    w.obj("golpe").tag = c.tag;  // set by code: a scene file is refused a near miss of a tag the code compares
    w.frames(1, kCuadro);        // waiting
    w.host.dispatchTrigger(w.obj("v"), w.obj("golpe"));
    EXPECT_EQ(!w.shown("v"), c.oculto);
  }
}

TEST(MF1, ClosesOnItsMarkerAndSitsOnIt) {
  TestWorld w;
  w.entra({R"({"id": "f", "behaviours": [{"class": "MF1", "fields": {"ct": "#f", "TB": "#b", "speed": 16}}]})",
           marca("b", 3, 1)});
  w.frames(3, kCuadro);
  EXPECT_GT(host::vec::distance(w.obj("f").position(), {3, 1, 0}), 0.1f);
  w.frames(1, kCuadro);
  EXPECT_EQ(w.obj("f").position(), (host::Vec3{3, 1, 0}));
  w.frames(20, kCuadro);
  EXPECT_EQ(w.obj("f").position(), (host::Vec3{3, 1, 0}));
  // It follows the marker wherever it goes.
  w.obj("b").setLocalPosition({-2, 0, 0});
  w.frames(6, kCuadro);
  EXPECT_EQ(w.obj("f").position(), (host::Vec3{-2, 0, 0}));
}

TEST(SinEfecto, RuedasAndCaminaMLeaveTheirObjectAsItIs) {
  TestWorld w;
  w.entra({R"({"id": "r", "rotation": 15, "behaviours": [{"class": "ruedas"}, {"class": "camina_M"}]})"});
  w.frames(10, kCuadro);
  EXPECT_NEAR(giro(w, "r"), 15, 1e-3);
  EXPECT_EQ(w.obj("r").position(), (host::Vec3{0, 0, 0}));
}

}  // namespace
