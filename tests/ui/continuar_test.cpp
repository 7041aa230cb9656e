// The continue screen: countdown, the video button's limit, the game over and the yes and no buttons.
#include <gtest/gtest.h>

#include <cmath>

#include "pantallas.h"
#include "ui/continuar.h"

namespace {

using testsupport::aMitad;
using testsupport::escenaVacia;
using testsupport::sprites;
using testsupport::TestWorld;

// Drives the continue screen in a headless world, one frame at a time, and looks at the picture
// shown, the running scene, the game state and the save file. Tests of the screen first call
// conEstadoAparte, which makes the game state and the loadable empty screens, then set fields, and
// only then enter the screen under test. From there time passes through pasa or single frames, and
// buttons are pressed by calling their operations by name. The way out shows as the scene that is
// running afterwards.
constexpr float kDt = 1.0f / 16;  // exact in binary, so elapsed times add up exactly

// Gives the objects only; TestWorld::pantalla wraps them in a scene. The countdown sits on
// "cuenta" with its length in tiem, and "botones" carries the class whose operations the tests
// call as buttons.
std::string pantalla(float tiem) {
  return R"({ "id": "btnvideo" },
    { "id": "botones", "behaviours": [ { "class": "ControladorVidas" } ] },
    { "id": "cuenta", "ui": { "image": "escena" }, "behaviours": [ { "class": "continuar", "fields": {
        "tiem": )" + std::to_string(tiem) + R"(, "Btnvideo": "#btnvideo", "conteo": )" + sprites("c", 4) + " } } ] }";
}

/// Runs frames until `segundos` of game time have passed since the screen was entered.
void pasa(TestWorld& w, float segundos) {
  // Whole steps come first, then one shorter frame for the rest: 0.4 s is 6 frames of 1/16 (0.375
  // s) and one of 0.025 s. Zero seconds runs no frame, and a second call adds to the time already
  // passed.
  int enteros = static_cast<int>(std::floor(segundos / kDt));
  w.frames(enteros, kDt);
  float resto = segundos - enteros * kDt;
  if (resto > 1e-6f) w.frames(1, resto);
}

TEST(RedondeoPar, HalvesGoToTheEvenNeighbour) {
  struct Caso {
    float t;
    int n;
  };
  // Ties go to the even side: 0.5 gives 0 and 2.5 gives 2, but 1.5 gives 2 and 3.5 gives 4. The
  // values just off a half, such as 2.49 and 2.51, must round the ordinary way.
  const Caso casos[] = {{0, 0},    {0.4f, 0}, {0.5f, 0}, {0.51f, 1}, {1.5f, 2}, {2.5f, 2},
                        {2.49f, 2}, {2.51f, 3}, {3, 3},   {3.5f, 4},  {1, 1}};
  for (Caso c : casos) EXPECT_EQ(redondeoPar(c.t), c.n) << c.t;
}

TEST(Cuenta, ShowsTheNearestSecondUntilTheCountdownIsOver) {
  struct Caso {
    float transcurrido;
    const char* sprite;
  };
  // The last case stands exactly on the length of 3 s: the countdown still shows c3 and has not
  // ended, because the end comes only once the time is past it.
  for (Caso c : {Caso{0.4f, "c0"}, Caso{0.5f, "c0"}, Caso{1.5f, "c2"}, Caso{2.5f, "c2"}, Caso{3, "c3"}}) {
    SCOPED_TRACE(c.transcurrido);
    TestWorld w;
    w.conEstadoAparte();
    w.pantalla(pantalla(3), "continue");
    pasa(w, c.transcurrido);
    EXPECT_EQ(w.imagen("cuenta"), c.sprite);
    w.frames(1, 0);  // let a load requested in the last frame happen
    EXPECT_EQ(w.escena(), "continue");
    EXPECT_EQ(w.estado().puntuacion1, 0);
  }
}

TEST(Cuenta, TheFirstFramePastTheLengthEndsTheRun) {
  for (float tiem : {3.0f, 0.0f, -1.0f}) {
    SCOPED_TRACE(tiem);
    TestWorld w;
    w.conEstadoAparte();
    w.pantalla(pantalla(tiem), "continue");
    // With 3 this runs 48 frames to exactly 3 s, and the 49th goes past. With 0 or -1 no frame
    // runs here, so the very first frame ends the countdown.
    pasa(w, std::max(tiem, 0.0f));
    EXPECT_EQ(w.escena(), "continue");
    w.frames(1, kDt);
    EXPECT_EQ(w.escena(), "count");
    EXPECT_EQ(w.estado().puntuacion1, 1);
  }
}

TEST(Cuenta, StandsStillWhileTimeIsFrozen) {
  TestWorld w;
  w.conEstadoAparte();
  w.pantalla(pantalla(3), "continue");
  pasa(w, 1.5f);
  w.host.time().setTimeScale(0);
  // 200 frames of 1/16 s are 12.5 s, far beyond the 3 s length, so a countdown fed by unscaled
  // time would have ended here.
  w.frames(200, kDt);
  EXPECT_EQ(w.escena(), "continue");
  EXPECT_EQ(w.imagen("cuenta"), "c2");
  w.host.time().setTimeScale(1);
  // Together with the 1.5 s before the freeze this makes exactly 3 s, so one more frame is needed
  // to end it.
  pasa(w, 1.5f);
  EXPECT_EQ(w.escena(), "continue");
  w.frames(1, kDt);
  EXPECT_EQ(w.escena(), "count");
}

TEST(Cuenta, TheVideoButtonGoesAfterTwoRewardedContinues) {
  struct Caso {
    float video;
    bool boton;
  };
  for (Caso c : {Caso{0, true}, Caso{1, true}, Caso{2, false}, Caso{3, false}}) {
    SCOPED_TRACE(c.video);
    TestWorld w;
    w.conEstadoAparte();
    w.estado().video = c.video;
    w.pantalla(pantalla(3), "continue");
    pasa(w, 2);
    EXPECT_EQ(w.shown("btnvideo"), c.boton);
  }
}

TEST(FinDePartida, CountdownAndNoButtonEndTheRunAlike) {
  for (bool porBoton : {false, true})
    for (bool capitulo2 : {false, true}) {
      SCOPED_TRACE(std::string(porBoton ? "no" : "countdown") + (capitulo2 ? " chapter two" : " chapter one"));
      TestWorld w;
      w.conEstadoAparte();
      aMitad(w.estado());
      w.estado().C2 = capitulo2;
      w.pantalla(pantalla(3), "continue");
      // This frame also counts: with the 3 s of pasa below it makes 3.0625 s, just past the
      // length.
      w.frames(1, kDt);
      if (porBoton)
        w.llama("botones", "ControladorVidas", "no");
      else
        pasa(w, 3);
      w.frames(1, kDt);
      ASSERT_EQ(w.escena(), "count");

      const Heredable& h = w.estado();
      // C2 picks which counter goes up. Starting from 2 and 5, a run in chapter one ends with 3
      // and 5, and one in chapter two with 2 and 6.
      EXPECT_EQ(h.puntuacion1, capitulo2 ? 2 : 3);
      EXPECT_EQ(h.puntuacion2, capitulo2 ? 6 : 5);
      EXPECT_EQ(h.vidas, 5);
      EXPECT_EQ(h.clock, 0);
      EXPECT_EQ(h.fuerza, 0);
      EXPECT_EQ(h.poss, 0);
      EXPECT_EQ(h.video, 0);
      EXPECT_TRUE(h.act);
      EXPECT_FALSE(h.act2);
      for (bool b : {h.clock1, h.clock2, h.clock3, h.clock4, h.clock5, h.clock6, h.puerta1, h.puerta2}) EXPECT_FALSE(b);
      // Not part of the run's progress.
      EXPECT_EQ(h.C2, capitulo2);
      EXPECT_TRUE(h.final);
      EXPECT_EQ(h.pn, 1);
      EXPECT_EQ(h.Gnivel, "WN1");
      EXPECT_TRUE(h.T1);

      // Read back from disk, so the reset must have been saved as well as made in memory.
      // puntuacion2 is not part of the save record and can be checked only on the live state.
      DatosAGuardar d = w.guardado();
      EXPECT_EQ(d.puntuacion1, capitulo2 ? 2 : 3);
      EXPECT_EQ(d.vidas, 5);
      EXPECT_EQ(d.clock, 0);
      EXPECT_EQ(d.fuerza, 0);
      EXPECT_EQ(d.poss, 0);
      EXPECT_EQ(d.video, 0);
      EXPECT_TRUE(d.act);
      EXPECT_FALSE(d.act2);
      for (bool b : {d.clock1, d.clock2, d.clock3, d.clock4, d.clock5, d.clock6, d.puerta1, d.puerta2}) EXPECT_FALSE(b);
      EXPECT_EQ(d.Gnivel, "WN1");
    }
}

TEST(FinDePartida, OneGameOverPerWayOut) {
  struct Caso {
    const char* que;
    int noAntes;      ///< taps on no before the first frame
    bool hayCount;    ///< "count" can be loaded
    int puntuacion1;
  };
  // Each case offers the game over more than one chance to happen, yet the counter may go from 0
  // to 1 only.
  const Caso casos[] = {
      {"no tapped twice in one frame", 2, true, 1},
      {"no in the frame the countdown ends", 1, true, 1},
      {"countdown while \"count\" does not load", 0, false, 1},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    TestWorld w;
    w.conEstadoAparte();
    // Replaces the loadable scenes with a set lacking "count", so the screen stays up with its
    // countdown already over for the remaining frames.
    if (!c.hayCount) w.sceneTexts({{"continue", escenaVacia("continue")}});
    w.pantalla(pantalla(0), "continue");  // the countdown ends in the first frame
    for (int i = 0; i < c.noAntes; ++i) w.llama("botones", "ControladorVidas", "no");
    w.frames(40, kDt);
    EXPECT_EQ(w.estado().puntuacion1, c.puntuacion1);
  }
}

TEST(Si, LeavesForTheShopWithoutTouchingTheGameState) {
  TestWorld w;
  w.conEstadoAparte();
  aMitad(w.estado());
  w.estado().C2 = true;
  // Comparing encoded records covers every saved member at once; puntuacion2 lies outside the
  // record and gets its own check below.
  const std::string antes = state::encode(w.estado().toRecord());
  w.pantalla(pantalla(3), "continue");
  w.frames(1, kDt);
  w.llama("botones", "ControladorVidas", "si");
  w.frames(1, kDt);
  EXPECT_EQ(w.escena(), "compras");
  EXPECT_EQ(state::encode(w.estado().toRecord()), antes);
  EXPECT_EQ(w.estado().puntuacion2, 5);
  // The world's data directory starts out empty, so a file found here would have been written
  // during this test.
  EXPECT_FALSE(w.hayGuardado());
}

TEST(Continuar, SceneButtonsLoadTheNamedScene) {
  for (const char* clase : {"continuar", "ControladorVidas"}) {
    TestWorld w;
    w.conEstadoAparte();
    w.pantalla(pantalla(3), "continue");
    w.frames(1, kDt);
    host::OpArg a;
    a.text = "inicio";
    // Both classes register an operation of this name, each on its own object, and take the scene
    // to load from the argument's text.
    w.llama(std::string(clase) == "continuar" ? "cuenta" : "botones", clase, "CargaNivel", a);
    w.frames(1, kDt);
    EXPECT_EQ(w.escena(), "inicio") << clase;
  }
}

}  // namespace
