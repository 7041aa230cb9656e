// Main menu, chapter index, chapter restart and the small screen buttons.
#include <gtest/gtest.h>

#include "pantallas.h"
#include "ui/iniciocontrolador.h"
#include "ui/pausa.h"

namespace {

using testsupport::aMitad;
using testsupport::TestWorld;

const char* kMenu = R"({ "id": "menu", "behaviours": [ { "class": "iniciocontrolador" } ] })";

// The first three fields are the state before play is pressed; the last two are the scene that
// must load and the value p2 must have afterwards.
struct Jugar {
  bool p2, T1;
  const char* Gnivel;
  const char* escena;
  bool p2Despues;
};

TEST(Menu, PlayGoesToTheTutorialOnceAfterChapterOneOtherwiseToTheSavedLevel) {
  // The tutorial needs both p2 and T1. With either one missing the saved level in Gnivel loads and
  // p2 stays as it was. The tutorial row is the one that clears p2, which is what makes the offer
  // happen once.
  const Jugar casos[] = {
      {true, false, "RLogonim1", "RLogonim1", true},  // first run
      {true, true, "WN1", "tuto2", false},            // chapter one done: the tutorial, once
      {false, true, "WN1", "WN1", false},             // tutorial already offered
      {false, false, "N2.1", "N2.1", false},
  };
  for (const Jugar& c : casos) {
    SCOPED_TRACE(std::string(c.Gnivel) + (c.p2 ? " p2" : "") + (c.T1 ? " T1" : ""));
    TestWorld w;
    w.conEstadoAparte();
    w.estado().p2 = c.p2;
    w.estado().T1 = c.T1;
    w.estado().Gnivel = c.Gnivel;
    w.pantalla(kMenu, "inicio");
    // Here start is an operation of iniciocontrolador called by name, as a button would do, and it
    // runs before the screen has had a frame.
    w.llama("menu", "iniciocontrolador", "start");
    w.frames(1);
    EXPECT_EQ(w.escena(), c.escena);
    EXPECT_EQ(w.estado().p2, c.p2Despues);
    // When p2 was used up, the change must also reach the save, or the tutorial would be offered
    // again after the game is closed and reopened.
    if (c.p2 != c.p2Despues) {
      EXPECT_FALSE(w.guardado().p2);
    }
  }
}

TEST(Menu, PlayWithASavedLevelThatIsNoSceneStartsTheSavesChapterOverWithOneWarning) {
  struct Caso {
    std::string Gnivel;
    bool C2;
    const char* escena;
  };
  // C2 decides the fallback: RLogonim1 for chapter one and N2.1 for chapter two. An empty name is
  // handled like an unknown one, and the last row adds a very long name that ends in control
  // characters.
  const Caso casos[] = {
      {"NivelDeOtraVersion", false, "RLogonim1"},
      {"", false, "RLogonim1"},
      {"NivelDeOtraVersion", true, "N2.1"},
      {std::string(5000, 'x') + "\n\x1b[2J", true, "N2.1"},
  };
  for (const Caso& c : casos) {
    // Thirty characters are enough to tell the cases apart, and they cut the 5000-letter name well
    // before its control characters reach the test output.
    SCOPED_TRACE(c.Gnivel.substr(0, 30) + (c.C2 ? " C2" : ""));
    TestWorld w;
    w.conEstadoAparte();
    w.estado().Gnivel = c.Gnivel;
    w.estado().C2 = c.C2;
    w.pantalla(kMenu, "inicio");
    w.llama("menu", "iniciocontrolador", "start");
    w.frames(1);
    EXPECT_EQ(w.escena(), c.escena);
    const auto& lines = w.host.log().lines();
    // The count is asserted first because the checks below read lines[0]. It also rules out any
    // other message besides the warning.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, host::LogLevel::Warning);
    EXPECT_LT(lines[0].text.size(), 200u) << "a long name is cut";
    EXPECT_EQ(lines[0].text.find_first_of("\n\x1b"), std::string::npos) << "nor does it carry control bytes";
    EXPECT_EQ(w.estado().Gnivel, c.Gnivel) << "the next level start records its own name";
  }
}

TEST(Menu, SecondPlayAfterTheTutorialResumesTheSavedLevel) {
  TestWorld w;
  w.conEstadoAparte();
  w.estado().T1 = true;
  w.estado().Gnivel = "WN1";
  // One state lives through all three plays. p2 is not set here, so the first step relies on a new
  // state having it true. That play clears it, and from then on the saved level is chosen each
  // time.
  for (const char* esperada : {"tuto2", "WN1", "WN1"}) {
    w.pantalla(kMenu, "inicio");
    w.llama("menu", "iniciocontrolador", "start");
    w.frames(1);
    EXPECT_EQ(w.escena(), esperada);
  }
}

TEST(Menu, SensitivityZeroBecomesTheDefaultWithinAFrame) {
  struct Caso {
    float antes, despues;
  };
  // Zero counts as not set and becomes 35; 20 and 100 are kept. A save is expected just for the
  // replacement, so opening the menu with a usable value writes no file.
  for (Caso c : {Caso{0, 35}, Caso{20, 20}, Caso{100, 100}}) {
    SCOPED_TRACE(c.antes);
    TestWorld w;
    w.conEstadoAparte();
    w.estado().VelV = c.antes;
    w.pantalla(kMenu, "inicio");
    w.frames(1);
    EXPECT_EQ(w.estado().VelV, c.despues);
    if (c.antes == 0)
      EXPECT_EQ(w.guardado().velV, 35);
    else
      EXPECT_FALSE(w.hayGuardado());  // nothing changed, nothing saved
  }
}

TEST(Menu, ButtonsLoadTheirScenes) {
  struct Caso {
    const char* clase;
    const char* op;
    const char* arg;
    const char* escena;
  };
  // A null arg means that the operation is called with a default OpArg. The two CargaNivel-style
  // rows with an argument behave differently: iniciocontrolador loads the scene it is given, while
  // CargaNivel1 goes to WN1 even when told "chapter2".
  const Caso casos[] = {
      {"iniciocontrolador", "inidice", nullptr, "indice"},
      {"iniciocontrolador", "cre", nullptr, "creditos"},
      {"iniciocontrolador", "op", nullptr, "options"},
      {"iniciocontrolador", "CargaNivel", "compras", "compras"},
      {"C_inidice", "CargaNivel1", "chapter2", "WN1"},  // the argument is ignored
      {"C_inidice", "CargaNivel2", nullptr, "chapter2"},
      {"C_inidice", "Menu", nullptr, "inicio"},
      {"REturM", "menu", nullptr, "inicio"},
      {"REturM", "Menu", nullptr, "inicio"},
      {"Botones", "skip", nullptr, "opciones"},
      {"Botones", "tu", nullptr, "Test"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.clase) + "." + c.op);
    TestWorld w;
    w.conEstadoAparte();
    // The behaviour gets no fields, so these operations have to work without any of the objects
    // that a full screen would wire to them.
    w.pantalla(R"({ "id": "x", "behaviours": [ { "class": ")" + std::string(c.clase) + R"(" } ] })");
    host::OpArg arg;
    if (c.arg) arg.text = c.arg;
    w.llama("x", c.clase, c.op, arg);
    w.frames(1);
    EXPECT_EQ(w.escena(), c.escena);
  }
}

TEST(Menu, StopFreezesGameTime) {
  TestWorld w;
  w.conEstadoAparte();
  w.pantalla(R"({ "id": "x", "behaviours": [ { "class": "para" } ] })");
  w.llama("x", "para", "p");
  // No frame runs between the call and this check, so the time scale has to change during the call
  // itself.
  EXPECT_EQ(w.host.time().timeScale(), 0);
}

// --- chapter index ---------------------------------------------------------------------------------

const char* kIndice = R"(
  { "id": "boton", "shown": false }, { "id": "puntuacion", "shown": false },
  { "id": "boton2", "shown": false }, { "id": "puntuacion2", "shown": false },
  { "id": "indice", "behaviours": [ { "class": "C_inidice", "fields": {
      "boton": "#boton", "puntuacion": "#puntuacion", "boton2": "#boton2", "puntuacion2": "#puntuacion2" } } ] })";

TEST(Indice, CompletedChaptersShowTheirButtonAndScore) {
  struct Caso {
    bool T1, T2;
  };
  // All four combinations are tried, which shows that the chapters are independent: finishing
  // chapter two alone shows its button and score and leaves those of chapter one hidden.
  for (Caso c : {Caso{false, false}, Caso{true, false}, Caso{false, true}, Caso{true, true}}) {
    SCOPED_TRACE(std::to_string(c.T1) + std::to_string(c.T2));
    TestWorld w;
    w.conEstadoAparte();
    w.estado().T1 = c.T1;
    w.estado().T2 = c.T2;
    w.pantalla(kIndice, "indice");
    w.frames(1);
    EXPECT_EQ(w.shown("boton"), c.T1);
    EXPECT_EQ(w.shown("puntuacion"), c.T1);
    EXPECT_EQ(w.shown("boton2"), c.T2);
    EXPECT_EQ(w.shown("puntuacion2"), c.T2);
  }
}

TEST(Indice, NothingIsHiddenAtStart) {
  TestWorld w;
  w.conEstadoAparte();
  // The reverse of kIndice: the objects start visible and no chapter is marked as completed. They
  // must stay visible, so the index may show objects but must not hide them, and a scene has to
  // declare them hidden itself.
  w.pantalla(R"({ "id": "boton" }, { "id": "puntuacion" }, { "id": "boton2" }, { "id": "puntuacion2" },
    { "id": "indice", "behaviours": [ { "class": "C_inidice", "fields": {
      "boton": "#boton", "puntuacion": "#puntuacion", "boton2": "#boton2", "puntuacion2": "#puntuacion2" } } ] })");
  w.frames(1);
  for (const char* id : {"boton", "puntuacion", "boton2", "puntuacion2"}) EXPECT_TRUE(w.shown(id)) << id;
}

TEST(Indice, RestartResetsTheChapterOfTheLastPauseAndRunsAtNormalSpeed) {
  for (bool capitulo2 : {false, true}) {
    SCOPED_TRACE(capitulo2 ? "chapter two" : "chapter one");
    TestWorld w;
    w.conEstadoAparte();
    // Moves the fields away from their reset values, so the checks below can tell a field that was
    // reset from one that was never touched.
    aMitad(w.estado());
    w.estado().NR2 = capitulo2;
    // This flag is static and does not belong to the world, so it has to be set by hand here and
    // cleared at the end of the round, or it would leak into later tests.
    pausa::jp = true;
    w.pantalla(kIndice, "indice");
    w.frames(1);
    w.host.time().setTimeScale(0);  // left paused
    w.llama("indice", "C_inidice", "sip");
    // Checked before the next frame: the operation restores the speed itself and does not leave it
    // to the scene that it loads.
    EXPECT_EQ(w.host.time().timeScale(), 1);
    w.frames(1);
    EXPECT_EQ(w.escena(), capitulo2 ? "N2.1" : "RLogonim1");

    const Heredable& h = w.estado();
    EXPECT_EQ(h.vidas, 5);
    EXPECT_EQ(h.clock, 0);
    EXPECT_EQ(h.fuerza, 0);
    EXPECT_EQ(h.poss, 0);
    EXPECT_EQ(h.NR2, capitulo2);  // the restart leaves the pause records alone
    EXPECT_TRUE(pausa::jp);
    EXPECT_EQ(h.Gnivel, "WN1");
    // Only the restarted chapter's record goes.
    EXPECT_EQ(h.T1, capitulo2);
    // aMitad starts the counters at 2 and 5. Restarting chapter one gives 0 and 5, restarting
    // chapter two gives 2 and 0.
    EXPECT_EQ(h.puntuacion1, capitulo2 ? 2 : 0);
    EXPECT_EQ(h.T2, !capitulo2);
    EXPECT_EQ(h.puntuacion2, capitulo2 ? 0 : 5);
    // Chapter two keeps the chapter-one keys, doors, story flags and videos.
    for (bool llave : {h.clock1, h.clock2, h.clock3, h.clock4, h.clock5, h.clock6, h.puerta1, h.puerta2})
      EXPECT_EQ(llave, capitulo2);
    // The reset values are act true, act2 false and video 0. A chapter-one restart brings them
    // back, while a chapter-two restart keeps the false, true and 2 set by aMitad.
    EXPECT_EQ(h.act, !capitulo2);
    EXPECT_EQ(h.act2, capitulo2);
    EXPECT_EQ(h.video, capitulo2 ? 2 : 0);

    // The save has to match the state in memory, both in what was reset and in what was kept.
    // Otherwise loading the game would bring the old run back or lose the other chapter's record.
    DatosAGuardar d = w.guardado();
    EXPECT_EQ(d.vidas, 5);
    EXPECT_EQ(d.T1, capitulo2);
    EXPECT_EQ(d.T2, !capitulo2);
    EXPECT_EQ(d.video, capitulo2 ? 2 : 0);
    EXPECT_EQ(d.clock1, capitulo2);
    pausa::jp = false;
  }
}

// --- mute --------------------------------------------------------------------------------------

const char* kMute = R"({ "id": "apagado", "shown": false }, { "id": "encendido" },
  { "id": "sonido", "behaviours": [ { "class": "Botones", "fields": { "aparece": "#apagado", "desaparece": "#encendido" } } ] })";

TEST(Mute, EachPressFlipsTheGlobalAudioPauseAndItsIcons) {
  TestWorld w;
  w.conEstadoAparte();
  w.pantalla(kMute);
  w.frames(1);
  struct Paso {
    bool pausado, apagado, encendido;
  };
  // The third press repeats the first, which shows that the toggle also works after a full cycle.
  // No frame runs in between, so audio and icons must change within the call.
  for (Paso p : {Paso{true, true, false}, Paso{false, false, true}, Paso{true, true, false}}) {
    w.llama("sonido", "Botones", "mute");
    EXPECT_EQ(w.host.audio().paused(), p.pausado);
    EXPECT_EQ(w.shown("apagado"), p.apagado);
    EXPECT_EQ(w.shown("encendido"), p.encendido);
  }
  EXPECT_FALSE(w.hayGuardado());  // the mute state is not game state
}

TEST(Mute, StartShowsTheMutedIconOnlyWhenAudioIsPaused) {
  for (bool pausado : {false, true}) {
    TestWorld w;
    w.conEstadoAparte();
    // Set before the screen is entered, so that start finds it. The last check of the loop makes
    // sure that start only reads the pause and does not flip it.
    w.host.audio().setPaused(pausado);
    w.pantalla(kMute);
    w.frames(1);
    EXPECT_EQ(w.shown("apagado"), pausado);
    EXPECT_EQ(w.shown("encendido"), !pausado);
    EXPECT_EQ(w.host.audio().paused(), pausado);
  }
}

}  // namespace
