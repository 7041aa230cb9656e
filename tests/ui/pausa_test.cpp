// The level pause toggle and the bare time-scale toggle.
#include <gtest/gtest.h>

#include "pantallas.h"
#include "ui/funcioncompra.h"
#include "ui/pausa.h"

namespace {

using testsupport::TestWorld;

// The starting picture is that of a running game: the pause panel is hidden and the controls are
// visible.
const char* kNivel = R"({ "id": "panel", "shown": false }, { "id": "mandos" },
  { "id": "pausa", "behaviours": [ { "class": "pausa", "fields": { "canpausa": "#panel", "can": "#mandos" } } ] })";

// The two jp flags are static and outlive the world of each test. They are cleared before and
// after, so a test that ends while paused cannot change how the next one starts.
struct Pausa : ::testing::Test {
  TestWorld w;
  Pausa() { w.conEstadoAparte(); }
  void SetUp() override {
    pausa::jp = false;
    funcioncompra::jp = false;
  }
  void TearDown() override {
    pausa::jp = false;
    funcioncompra::jp = false;
  }
  // Enters the level anew, with a new pausa behaviour, and runs one frame. It leaves pausa::jp
  // alone, which lets a test carry an open pause into a fresh level.
  void nivel() {
    w.pantalla(kNivel, "nivel");
    w.frames(1);
  }
  void pulsa(const char* op) { w.llama("pausa", "pausa", op); }
  /// The panel, the controls, the time scale and the flag all agree on one state.
  void enPausa(bool pausado) {
    EXPECT_EQ(w.shown("panel"), pausado);
    EXPECT_EQ(w.shown("mandos"), !pausado);
    EXPECT_EQ(w.host.time().timeScale(), pausado ? 0 : 1);
    EXPECT_EQ(pausa::jp, pausado);
  }
};

TEST_F(Pausa, PausingWithTheChapterOneToggleRecordsThatThePauseIsNotChapterTwos) {
  nivel();
  w.estado().NR2 = true;  // left over from a chapter-two pause left through the menu
  pulsa("pausaR");
  enPausa(true);
  EXPECT_FALSE(w.estado().NR2);
  EXPECT_FALSE(w.guardado().NR2);
}

TEST_F(Pausa, PausingWithTheChapterTwoToggleRecordsItInTheSave) {
  nivel();
  pulsa("pausaR2");
  enPausa(true);
  EXPECT_TRUE(w.estado().NR2);
  EXPECT_TRUE(w.guardado().NR2);
}

TEST_F(Pausa, ResumingThroughEitherToggleClearsTheChapterTwoRecord) {
  for (const char* abre : {"pausaR", "pausaR2"})
    for (const char* cierra : {"pausaR", "pausaR2"}) {
      SCOPED_TRACE(std::string(abre) + " then " + cierra);
      // Starts from a true record so that the final false has to come from the toggles. Opening
      // with pausaR clears it at once; opening with pausaR2 sets it and the closing press clears
      // it.
      w.estado().NR2 = true;  // set by an earlier chapter-two pause
      nivel();
      pulsa(abre);
      pulsa(cierra);
      enPausa(false);
      EXPECT_FALSE(w.estado().NR2);
      EXPECT_FALSE(w.guardado().NR2);
      // Without this the next round could read the save of this one, which already holds the
      // expected false.
      std::filesystem::remove(w.rutaGuardado());
    }
}

TEST_F(Pausa, TimersStandStillWhilePaused) {
  nivel();
  pulsa("pausaR");
  // Thirty frames must add nothing at all, hence the exact comparison below. After resuming, the
  // same number of frames must move the clock on.
  double antes = w.host.time().gameTime();
  w.frames(30);
  EXPECT_EQ(w.host.time().gameTime(), antes);
  pulsa("pausaR");
  w.frames(30);
  EXPECT_GT(w.host.time().gameTime(), antes);
}

TEST_F(Pausa, LeavingAChapterTwoPauseToTheMenuRunsAtNormalSpeedAndKeepsTheRecord) {
  nivel();
  pulsa("pausaR2");
  // Unlike resuming, leaving through CargaNivel keeps NR2, because the chapter index reads it to
  // choose which chapter a restart begins. The flag and the time scale are still put back at once,
  // before the scene changes.
  pulsa("CargaNivel");
  EXPECT_EQ(w.host.time().timeScale(), 1);
  EXPECT_FALSE(pausa::jp);
  w.frames(1);
  EXPECT_EQ(w.escena(), "inicio");
  EXPECT_TRUE(w.estado().NR2);
  EXPECT_TRUE(w.guardado().NR2);
}

TEST_F(Pausa, AnOpenPauseSurvivesAChapterRestart) {
  nivel();
  pulsa("pausaR2");
  // Goes to the index directly and not through CargaNivel, so jp is still true. The restart then
  // sets the time scale to 1 but leaves the flag, and the two disagree until the first press.
  w.pantalla(R"({ "id": "indice", "behaviours": [ { "class": "C_inidice" } ] })", "indice");
  w.llama("indice", "C_inidice", "sip");
  w.frames(1);
  ASSERT_EQ(w.escena(), "N2.1");
  EXPECT_EQ(w.host.time().timeScale(), 1);
  EXPECT_TRUE(pausa::jp);

  nivel();  // a new pause button in the restarted level
  pulsa("pausaR");  // resumes, although the game was running
  enPausa(false);
  pulsa("pausaR");
  enPausa(true);
}

TEST_F(Pausa, BareToggleOnlyFlipsGameTime) {
  // The behaviour is given no fields. The panel and the controls are there to show that this
  // toggle leaves them alone, just as it leaves NR2 and the save.
  w.pantalla(R"({ "id": "panel", "shown": false }, { "id": "mandos" },
    { "id": "compra", "behaviours": [ { "class": "funcioncompra" } ] })");
  w.frames(1);
  w.estado().NR2 = true;
  w.llama("compra", "funcioncompra", "pausaR");
  EXPECT_EQ(w.host.time().timeScale(), 0);
  EXPECT_TRUE(funcioncompra::jp);
  EXPECT_FALSE(pausa::jp);  // a flag of its own
  w.llama("compra", "funcioncompra", "pausaR");
  EXPECT_EQ(w.host.time().timeScale(), 1);
  EXPECT_FALSE(funcioncompra::jp);
  EXPECT_FALSE(w.shown("panel"));
  EXPECT_TRUE(w.shown("mandos"));
  EXPECT_TRUE(w.estado().NR2);
  EXPECT_FALSE(w.hayGuardado());
}

}  // namespace
