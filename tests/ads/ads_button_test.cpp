// The rewarded-video button of the continue screen over the scripted ad service.
#include <gtest/gtest.h>

#include "host/build_settings.h"
#include "host/input/scripted_ads.h"
#include "ui/pantallas.h"

namespace {

using testsupport::TestWorld;

// It sets no placementId, so the button runs with the placement the class itself starts with,
// which the tests see as "rewardedVideo".
const char* kBoton = R"({ "id": "video", "ui": { "image": "btn_video", "button": {} },
  "behaviours": [ { "class": "AdsButton" } ] })";

/// The continue screen with the video button, and the scripted ad service behind it.
struct Boton {
  TestWorld w;
  Boton() { w.conEstadoAparte(); }
  // The cast to a reference throws std::bad_cast if the world runs on another ad service, so a
  // wrong set-up cannot pass unnoticed.
  host::ScriptedAds& ads() { return dynamic_cast<host::ScriptedAds&>(w.host.ads()); }
  host::UiButton& boton() { return w.find("video")->ui()->button; }
  // The state is set before the screen loads, so the behaviour finds it from its start. One frame
  // then runs, which is enough for the service to be initialised when this returns.
  void pantalla(const std::string& objetos = kBoton) {
    w.estado().Gnivel = "WN1";
    w.estado().vidas = 0;
    w.estado().video = 1;
    w.pantalla(objetos, "continue");
    w.frames(1);
  }
  // The click only waits in the queue until a frame runs, so the frame belongs to the press and
  // callers can check the outcome at once.
  void pulsa() {
    w.host.queueUi({host::UiEvent::Kind::Click, host::ObjectRef(w.find("video"))});
    w.frames(1);
  }
  // A scripted result is also taken up by the next frame, so scene and state can be checked as
  // soon as this returns.
  void resultado(host::ShowResult r) {
    ads().scriptResult(r);
    w.frames(1);
  }
};

// The fixture is itself a Boton, so its tests call the helpers directly. The tests that loop over
// cases use plain TEST and build a Boton for each case, so that no state passes from one to the
// next.
struct Anuncio : ::testing::Test, Boton {};

TEST_F(Anuncio, StartInitialisesTheServiceWithTheBuildSettings) {
  pantalla();
  EXPECT_TRUE(ads().initialized);
  EXPECT_EQ(ads().gameId, LLAVERO_AD_GAME_ID);
  EXPECT_EQ(ads().gameId.size(), 7u);
  EXPECT_EQ(ads().testMode, host::build::kAdTestMode);
  EXPECT_TRUE(boton().interactable);
}

// Finished raises video from 1 to 2, saves, and loads the scene named by Gnivel, "WN1". Skipped
// and Failed must leave the scene and the state alone and write no save. All three must set the
// time scale back to 1.
TEST(AnuncioResultado, EachResultLogsItsLineAndRestoresGameTime) {
  struct Caso {
    host::ShowResult r;
    host::LogLevel nivel;
    const char* linea;
    bool premio;
  };
  const Caso casos[] = {
      {host::ShowResult::Finished, host::LogLevel::Info, "Video completed - Offer a reward to the player", true},
      {host::ShowResult::Skipped, host::LogLevel::Warning, "Video was skipped - Do NOT reward the player", false},
      {host::ShowResult::Failed, host::LogLevel::Error, "Video failed to show", false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.linea);
    Boton a;
    a.pantalla();
    a.w.estado().fuerza = 2;  // a field the reward leaves alone
    // The encoded record lets one comparison cover the whole state. It is taken after fuerza is
    // set and before the click, so a change made by the click itself would show too.
    const std::string antes = state::encode(a.w.estado().toRecord());
    a.w.host.time().setTimeScale(0);  // something froze the countdown
    a.pulsa();
    EXPECT_EQ(a.ads().shows, 1);
    EXPECT_EQ(a.ads().lastPlacement, "rewardedVideo");
    a.resultado(c.r);
    EXPECT_EQ(a.w.lineas(c.nivel, c.linea), 1);
    EXPECT_EQ(a.w.host.time().timeScale(), 1);
    if (c.premio) {
      EXPECT_EQ(a.w.escena(), "WN1");
      // The reward counts a video; it does not hand out a life, so vidas stays 0 in memory and in
      // the save.
      EXPECT_EQ(a.w.estado().vidas, 0);
      EXPECT_EQ(a.w.estado().video, 2);
      EXPECT_EQ(a.w.guardado().video, 2);
      EXPECT_EQ(a.w.guardado().vidas, 0);
      EXPECT_EQ(a.w.estado().fuerza, 2);
    } else {
      EXPECT_EQ(a.w.escena(), "continue");
      EXPECT_EQ(state::encode(a.w.estado().toRecord()), antes);
      EXPECT_FALSE(a.w.hayGuardado());
    }
  }
}

TEST_F(Anuncio, AfterASkippedVideoTheButtonCanBeUsedAgain) {
  pantalla();
  pulsa();
  resultado(host::ShowResult::Skipped);
  pulsa();
  EXPECT_EQ(ads().shows, 2);
  resultado(host::ShowResult::Finished);
  EXPECT_EQ(w.escena(), "WN1");
  EXPECT_EQ(w.estado().video, 2);
}

// Each row spoils one condition: the service is not ready, the placement is not the one on offer,
// or the platform is unsupported. One of them is enough to keep the button off.
TEST(AnuncioNoListo, APlacementNeverReadyRefusesEveryClick) {
  struct Caso {
    const char* que;
    bool soportado, listo;
    const char* placement;
  };
  const Caso casos[] = {{"not ready", true, false, "rewardedVideo"},
                        {"other placement", true, true, "interstitial"},
                        {"unsupported", false, true, "rewardedVideo"}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    Boton a;
    // Both switches are set before the screen loads because the service is initialised during its
    // first frame; without support it must stay uninitialised.
    a.ads().supported = c.soportado;
    a.ads().ready = c.listo;
    a.pantalla(std::string(R"({ "id": "video", "ui": { "button": {} }, "behaviours": [ { "class": "AdsButton", "fields": { "placementId": ")") +
               c.placement + R"(" } } ] })");
    EXPECT_EQ(a.ads().initialized, c.soportado);
    // Several clicks show that a refused one does not leave the button open for the next.
    for (int i = 0; i < 3; ++i) {
      a.pulsa();
      EXPECT_FALSE(a.boton().interactable);
    }
    EXPECT_EQ(a.ads().shows, 0);
  }
}

TEST_F(Anuncio, ReadinessIsFollowedEveryFrame) {
  pantalla();
  for (bool listo : {false, true, false}) {
    ads().ready = listo;
    w.frames(1);
    EXPECT_EQ(boton().interactable, listo);
  }
}

// The second tap comes while the first video still waits for its result, so shows stays at 1.
TEST_F(Anuncio, TwoTapsBeforeTheResultAreOneVideoAndOneReward) {
  pantalla();
  w.estado().video = 0;
  pulsa();
  pulsa();
  EXPECT_EQ(ads().shows, 1);
  resultado(host::ShowResult::Finished);
  // A second result with no video waiting for it must not count: video goes from 0 to 1 and stays
  // there, and the log line appears once.
  ads().scriptResult(host::ShowResult::Finished);
  w.frames(2);
  EXPECT_EQ(w.estado().video, 1);
  EXPECT_EQ(w.lineas(host::LogLevel::Info, "Video completed - Offer a reward to the player"), 1);
}

TEST_F(Anuncio, AResultForAScreenAlreadyLeftRewardsNothing) {
  pantalla();
  pulsa();
  // Starting from 0, a reward given by mistake would show as 1.
  w.estado().video = 0;
  w.pantalla("", "count");  // the countdown ran out while the video played
  resultado(host::ShowResult::Finished);
  EXPECT_EQ(w.escena(), "count");
  EXPECT_EQ(w.estado().video, 0);
  EXPECT_EQ(w.lineas(host::LogLevel::Info, "Video completed - Offer a reward to the player"), 0);
}

// Without a "ui" part there is no button to switch on or off, and the behaviour must get through
// its frames without logging an error.
TEST_F(Anuncio, WithoutAButtonTheServiceIsStillInitialised) {
  pantalla(R"({ "id": "video", "behaviours": [ { "class": "AdsButton" } ] })");
  w.frames(3);
  EXPECT_TRUE(ads().initialized);
  EXPECT_EQ(w.lineas(host::LogLevel::Error), 0);
}

TEST_F(Anuncio, SceneButtonLoadsTheNamedScene) {
  pantalla();
  host::OpArg a;
  a.text = "inicio";
  w.llama("video", "AdsButton", "CargaNivel", a);
  w.frames(1);
  EXPECT_EQ(w.escena(), "inicio");
}

}  // namespace
