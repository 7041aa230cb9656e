// Moving, falling and swinging platforms, and how a platform carries the character.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "escena.h"
#include "host/host.h"

namespace {

using testsupport::kCuadro;
using testsupport::marca;
using testsupport::TestWorld;

std::string plataforma(const std::string& clase, const std::string& campos, const std::string& partes = "") {
  return R"({"id": "p", )" + partes + R"("behaviours": [{"class": ")" + clase +
         R"(", "fields": {"ct": "#p", "TB": "#pb", )" + campos + "}}]}";
}

class Transporte : public testing::TestWithParam<std::string> {};
INSTANTIATE_TEST_SUITE_P(Plataformas, Transporte, testing::Values("plataformas", "P_cae"));

TEST_P(Transporte, TakesOnlyThePlayerAndLetsGoOfAnythingWhoseContactEnds) {
  TestWorld w;
  w.entra({plataforma(GetParam(), R"("speed": 0, "t": 0)", R"("position": [2, 1], "animator": {}, )"), marca("pb", 2, 1),
           R"({"id": "pj", "tag": "Player", "position": [3, 2]})", R"({"id": "caja", "tag": "piso", "position": [-1, 2]})",
           R"({"id": "tercero", "position": [10, 10], "children": [{"id": "hijo", "position": [1, 1]}]})"});
  w.frames(1, kCuadro);
  host::SceneObject& p = w.obj("p");

  struct Caso {
    const char* id;
    bool comienzo;
    host::SceneObject* padre;  // afterwards
  } casos[] = {
      {"caja", true, nullptr},             // not the character: stays where it was in the tree
      {"pj", true, &p},                    // the character rides
      {"pj", false, nullptr},              // and is let go
      {"hijo", false, nullptr},            // a third object's child is detached as well
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.id) + (c.comienzo ? " touches" : " stops touching"));
    host::SceneObject& o = w.obj(c.id);
    const host::Vec3 antes = o.position();
    w.host.dispatchContact(p, o, c.comienzo);
    EXPECT_EQ(o.parent(), c.padre);
    EXPECT_EQ(o.position(), antes);
  }
}

TEST_P(Transporte, ACarriedPlayerMovesWithThePlatform) {
  TestWorld w;
  w.entra({plataforma(GetParam(), R"("speed": 16, "t": 0)", R"("animator": {}, )"), marca("pb", 4, 0),
           R"({"id": "pj", "tag": "Player", "position": [0.5, 1]})"});
  w.host.dispatchContact(w.obj("p"), w.obj("pj"), true);
  w.frames(2, kCuadro);
  EXPECT_EQ(w.obj("pj").position(), (host::Vec3{2.5f, 1, 0}));
}

// A character under gravity, standing on a kinematic platform moved by code, under real Box2D.
TEST_P(Transporte, ACharacterRidesAMovingPlatformWithoutSlidingOrJittering) {
  struct Caso {
    const char* nombre;
    float bx, by;
  } casos[] = {{"sideways", 6, 0}, {"up and down", 0, 4}, {"diagonal", 4, -3}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    TestWorld w;
    w.entra({plataforma(GetParam(), R"("speed": 3, "t": 0.5)",
                        R"("animator": {}, "body": {"type": "kinematic"}, "colliders": [{"box": [4, 0.5]}], )"),
             marca("pb", c.bx, c.by),
             R"({"id": "pj", "tag": "Player", "position": [0.5, 1.2], "body": {"fixedRotation": true},
                 "colliders": [{"box": [0.8, 1.0]}]})"},
            "[0, -30]");
    host::SceneObject& p = w.obj("p");
    host::SceneObject& pj = w.obj("pj");

    // How far a free body can get in one frame: a jump beyond that is a lost world position.
    host::Vec3 antes;
    float alcance = 0;
    auto unCuadro = [&] {
      antes = pj.position();
      alcance = (pj.body()->velocity().magnitude() + 30 * kCuadro) * kCuadro + 0.01f;
      w.frames(1, kCuadro);
    };

    // It falls, lands and is taken without a jump in its world position.
    int cuadros = 0;
    while (pj.parent() != &p && cuadros++ < 60) unCuadro();
    ASSERT_EQ(pj.parent(), &p);
    EXPECT_LT(host::vec::distance(pj.position(), antes), alcance);
    w.frames(4, kCuadro);  // settle on the surface
    const host::Vec3 sobre = pj.position() - p.position();

    // Several legs back and forth: it stays put on the platform.
    float recorrido = 0;
    for (int i = 0; i < 16 * 8; ++i) {
      const host::Vec3 p0 = p.position();
      w.frames(1, kCuadro);
      recorrido += host::vec::distance(p.position(), p0);
      ASSERT_EQ(pj.parent(), &p) << "let go in frame " << i;
      ASSERT_LT(host::vec::distance(pj.position() - p.position(), sobre), 0.05f) << "frame " << i;
    }
    EXPECT_GT(recorrido, 8.0f);  // the platform really travelled

    // A jump ends the contact: it is let go where it is and flies on from there.
    pj.body()->setVelocity({0, 12, 0});
    cuadros = 0;
    while (pj.parent() && cuadros++ < 30) unCuadro();
    EXPECT_EQ(pj.parent(), nullptr);
    EXPECT_LT(host::vec::distance(pj.position(), antes), alcance);
    w.sinErrores();
  }
}

TEST(Plataformas, WaitsAtTheStartAndAtEachEnd) {
  TestWorld w;
  w.entra({plataforma("plataformas", R"("speed": 16, "t": 0.5)"), marca("pb", 1, 0)});
  struct Paso {
    int cuadro;
    float x;
  } pasos[] = {{7, 0}, {8, 1}, {15, 1}, {16, 0}, {23, 0}, {24, 1}};
  for (const Paso& s : pasos) {
    w.frames(s.cuadro - static_cast<int>(w.host.time().frameCount()), kCuadro);
    EXPECT_EQ(w.x("p"), s.x) << "frame " << s.cuadro;
  }
}

// The P_cae flags that stand at the end of each frame, with repeats folded.
std::vector<std::string> secuencia(TestWorld& w, int cuadros) {
  std::vector<std::string> out;
  for (int i = 0; i < cuadros; ++i) {
    w.frames(1, kCuadro);
    std::string s;
    for (const char* f : {"quieto", "cae", "callendo"})
      if (w.flag("p", f)) s += s.empty() ? f : std::string("+") + f;
    if (s.empty()) s = "-";
    if (out.empty() || out.back() != s) out.push_back(s);
  }
  return out;
}

TEST(P_cae, FlagsOverTwoCycles) {
  struct Caso {
    const char* nombre;
    const char* campos;
    std::vector<std::string> banderas;
  } casos[] = {
      {"warning from 2.3 s, then the fall, the rest, and the quiet way back", R"("t": 3)",
       {"-", "cae", "callendo", "quieto", "cae", "callendo", "quieto"}},
      {"a wait of at most 2.3 s never shows the warning", R"("t": 2)",
       {"-", "callendo", "quieto", "callendo", "quieto"}},
      {"color false starts with the quiet leg", R"("t": 3, "color": false)",
       {"-", "quieto", "cae", "callendo", "quieto"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    TestWorld w;
    // Legs of half a second (8 frames).
    w.entra({plataforma("P_cae", std::string(R"("speed": 4, )") + c.campos, R"("animator": {}, )"), marca("pb", 0, -2)});
    EXPECT_EQ(secuencia(w, 180), c.banderas);
  }
}

TEST(P_cae, FallsToTheFarPointFirstWhateverItsColor) {
  for (bool color : {true, false}) {
    TestWorld w;
    w.entra({plataforma("P_cae", std::string(R"("speed": 4, "t": 1, "color": )") + (color ? "true" : "false"),
                        R"("animator": {}, )"),
             marca("pb", 0, -2)});
    w.frames(16 + 8, kCuadro);
    EXPECT_EQ(w.y("p"), -2);
    EXPECT_EQ(w.campo<bool>("p", "P_cae", "color"), !color);
  }
}

// Pushes are judged on the rotation and angular velocity of the frame; no physics step runs at time
// scale 0, so each case sees exactly the values it sets.
TEST(Pendulo, PushesOnlyASwingPastItsMarkThatTurnsTooSlowly) {
  struct Caso {
    const char* nombre;
    float izquierda, derecha, velocidad;
    float grados, omega;
    float despues;
  } casos[] = {
      {"past the right-hand mark, turning slowly counter-clockwise", 0.9f, 0.1f, 90, 30, 45, 90},
      {"not yet past the mark", 0.9f, 0.3f, 90, 30, 45, 45},
      {"on the left-hand side", -0.9f, -0.9f, 90, -30, 45, 45},
      {"turning clockwise", 0.9f, 0.1f, 90, 30, -45, -45},
      {"already faster than velocidad", 0.9f, 0.1f, 90, 30, 120, 120},
      {"exactly at velocidad", 0.9f, 0.1f, 90, 30, 90, 90},
      {"second test with a positive velocidad never acts", 0.1f, 0.9f, 90, 30, 45, 45},
      {"second test with a negative velocidad pushes counter-clockwise", 0.1f, 0.9f, -90, 30, 45, 90},
      {"second test needs the swing past izquierda", 0.5f, 0.9f, -90, 30, 45, 45},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    TestWorld w;
    w.entra({R"({"id": "pen", "body": {"hinge": [0, 0]}, "colliders": [{"circle": 0.5}],
                 "behaviours": [{"class": "pendulo", "fields": {"izquierda": )" +
             std::to_string(c.izquierda) + R"(, "derecha": )" + std::to_string(c.derecha) + R"(, "velocidad": )" +
             std::to_string(c.velocidad) + "}}]}"});
    w.host.time().setTimeScale(0);
    w.frames(1, kCuadro);
    host::Body2D& cuerpo = *w.obj("pen").body();
    EXPECT_FLOAT_EQ(cuerpo.angularVelocity(), c.velocidad);  // set at start
    w.obj("pen").setLocalRotation(host::Quat::euler(0, 0, c.grados));
    cuerpo.setAngularVelocity(c.omega);
    w.frames(1, kCuadro);
    EXPECT_NEAR(cuerpo.angularVelocity(), c.despues, 1e-3);
  }
}

// A real swing under gravity, hinged away from its centre: the joint takes most of a set angular
// velocity, so a push shows up as a swing that grows, and a mark never passed leaves the swing alone.
TEST(Pendulo, PushesFeedARealSwingOnlyPastItsMark) {
  struct Giro {
    float z = 0, omega = 0;  // largest after the first second
  };
  auto giro = [](const std::string& derecha) {
    TestWorld w;
    w.entra({R"({"id": "pen", "position": [0, -2], "body": {"hinge": [0, 0]}, "colliders": [{"circle": 0.5}],
                 "behaviours": [{"class": "pendulo", "fields": {"izquierda": 1, "derecha": )" + derecha +
             R"(, "velocidad": 60}}]})"},
            "[0, -30]");
    Giro g;
    for (int i = 0; i < 16 * 6; ++i) {
      w.frames(1, kCuadro);
      if (i < 16) continue;
      g.z = std::max(g.z, w.obj("pen").rotation().z);
      g.omega = std::max(g.omega, std::fabs(w.obj("pen").body()->angularVelocity()));
    }
    return g;
  };
  const Giro libre = giro("1");  // z never exceeds 1
  const Giro empujado = giro("0.001");
  EXPECT_LT(libre.omega, 10);  // never set to velocidad again
  EXPECT_GT(empujado.omega, 50);
  EXPECT_GT(empujado.z, 5 * libre.z);
}

}  // namespace
