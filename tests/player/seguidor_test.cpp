// The follow cameras trail a still target: one physics step per frame of 0.02 s.
#include <cmath>

#include "player/seguidor.h"
#include "support/test_host.h"

namespace {

struct Seguimiento : testsupport::TestWorld {
  host::SceneObject& objetivo = object("objetivo");
  host::SceneObject& camara = object("camara");

  /// `r` < 0 keeps the class default.
  template <class T>
  T& sigue(float r, float k) {
    objetivo.setPosition({10, 4, 5});
    T& s = camara.add<T>();
    s.personaje = host::ObjectRef(objetivo);
    // The tests pass -1 for "no rate given", so the class default stays: 1 for Camara, 0 for
    // Sigue.
    if (r >= 0) s.r = r;
    s.k = k;
    // The scene is entered only once the target, rate and k are in place, so the first step
    // already runs with them.
    enter();
    return s;
  }
  void pasos(int n) { frames(n, 0.02f); }
};

TEST(Seguidor, DefaultRates) {
  EXPECT_EQ(Camara().r, 1);
  EXPECT_EQ(Sigue().r, 0);
}

TEST(Seguidor, ClosesInGeometricallyAndSettlesBelowByKOverTheRate) {
  struct Caso {
    float r, k;
  } casos[] = {{1, 0.1f}, {5, 0.2f}, {25, 0}};
  for (auto c : casos) {
    SCOPED_TRACE("r " + std::to_string(c.r) + " k " + std::to_string(c.k));
    Seguimiento w;
    w.sigue<Camara>(c.r, c.k);
    // The share of the gap closed per step: r 1 gives 0.02, so x is 0.2 after one step and 0.396
    // after two.
    const float f = c.r * 0.02f;
    for (int n = 1; n <= 20; ++n) {
      w.pasos(1);
      EXPECT_NEAR(w.camara.position().x, 10 - 10 * std::pow(1 - f, n), 1e-3) << "step " << n;
    }
    // Twenty steps at r 1 still leave about two thirds of the gap. After 3000, y rests where the
    // pull balances k: 4 - 0.1 / 0.02 = -1.
    w.pasos(3000);
    EXPECT_NEAR(w.camara.position().y, 4 - c.k / f, 1e-3);
    EXPECT_NEAR(w.camara.position().x, 10, 1e-3);
  }
}

TEST(Seguidor, ARateOfAWholeStepOrMoreLandsOnTheTargetLessK) {
  // These rates give step shares of 1, 1.6 and 20. Unless the share is capped at 1, the last two
  // would overshoot x 10.
  for (float r : {50.0f, 80.0f, 1000.0f}) {
    SCOPED_TRACE("r " + std::to_string(r));
    Seguimiento w;
    w.sigue<Sigue>(r, 0.5f);
    for (int n = 0; n < 3; ++n) {
      w.pasos(1);
      EXPECT_NEAR(w.camara.position().x, 10, 1e-5);
      EXPECT_NEAR(w.camara.position().y, 3.5f, 1e-5);
    }
  }
}

TEST(Seguidor, WithoutARateOnlyKMovesIt) {
  Seguimiento w;
  w.camara.setPosition({2, 1, 0});
  w.sigue<Sigue>(-1, 0.25f);
  // Four steps of 0.25 take y from 1 to 0, while x keeps its 2 although the target is at 10.
  w.pasos(4);
  EXPECT_NEAR(w.camara.position().x, 2, 1e-6);
  EXPECT_NEAR(w.camara.position().y, 0, 1e-5);
}

TEST(Seguidor, DepthIsMinusTenAfterEveryStep) {
  struct Caso {
    float zObjetivo, zCamara;
  } casos[] = {{5, 0}, {-3, 7}, {-10, -10}};
  for (auto c : casos) {
    SCOPED_TRACE("target z " + std::to_string(c.zObjetivo));
    Seguimiento w;
    w.camara.setPosition({0, 0, c.zCamara});
    w.sigue<Camara>(-1, 0);
    // Must follow sigue(), which puts the target back at z 5.
    w.objetivo.setPosition({10, 4, c.zObjetivo});
    for (int n = 0; n < 3; ++n) {
      w.pasos(1);
      EXPECT_EQ(w.camara.position().z, -10);
    }
  }
}

TEST(Seguidor, NothingMovesWhileTimeStands) {
  Seguimiento w;
  w.sigue<Camara>(-1, 0.1f);
  w.pasos(1);
  host::Vec3 antes = w.camara.position();
  w.host.time().setTimeScale(0);
  w.pasos(5);
  EXPECT_EQ(w.camara.position(), antes);
}

}  // namespace
