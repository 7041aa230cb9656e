/*
 * Runs the classes that change scene inside small test worlds and checks which scene follows, what
 * the game state holds and whether a save was made. A test names the scenes that may be loaded,
 * enters a scene built from JSON, sets the state and only then lets time run. The entered scene is
 * called "test", so that name means nothing has loaded yet. The story card tests share one builder
 * for the card and one helper that times the change of scene.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "host/input/screen_buttons.h"
#include "objetos.h"

namespace {

using testsupport::con;
using testsupport::junta;
using testsupport::TestWorld;

// Besides the scenes the game code loads.
const std::initializer_list<std::string> kEscenas = {"siguiente", "otra"};

TEST(cambioN, EntryPointCodesAreComparedExactly) {
  // "0" and ".1" to ".5" set poss to their digit and save. Any other code, even one with a stray
  // space, leaves poss alone and saves nothing, yet the exit still loads its scene. Those rows
  // start from a poss other than zero, so a reset would show.
  struct Caso {
    const char* codigo;
    int possAntes;
    bool guarda;
    int possDespues;
  };
  const std::vector<Caso> casos = {
      {"0", 0, true, 0},    {"0", 4, true, 0},    {".1", 0, true, 1},   {".2", 0, true, 2},
      {".3", 5, true, 3},   {".4", 0, true, 4},   {".5", 0, true, 5},   {"1", 3, false, 3},
      {"", 2, false, 2},    {".6", 1, false, 1},  {" .2", 4, false, 4}, {".2 ", 4, false, 4},
      {"0.2", 4, false, 4}, {"00", 4, false, 4},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string("Nivel1 '") + c.codigo + "', poss " + std::to_string(c.possAntes));
    TestWorld w;
    w.destinos(kEscenas);
    w.entra({con("salida", "cambioN", std::string(R"("Nivel":"siguiente","Nivel1":")") + c.codigo + "\"")});
    w.estado().poss = c.possAntes;
    w.frames(1);
    w.toca("salida", "Player");
    // The state and the save are checked before another frame runs, as both must be done within
    // the touch. The change of scene is only looked for a frame later.
    EXPECT_EQ(w.estado().poss, c.possDespues);
    EXPECT_EQ(w.hayGuardado(), c.guarda);
    w.frames(1);
    EXPECT_EQ(w.escena(), "siguiente");
  }
}

TEST(cambioN, OnlyThePlayerLeaves) {
  TestWorld w;
  w.destinos(kEscenas);
  w.entra({con("salida", "cambioN", R"("Nivel":"siguiente","Nivel1":".2")")});
  w.frames(1);
  // The lower-case "player" is here because the tag must match in case too.
  for (const char* tag : {"Enemigo", "player", "piso"}) w.toca("salida", tag);
  w.frames(2);
  EXPECT_EQ(w.escena(), "test");
  EXPECT_EQ(w.estado().poss, 0);
  EXPECT_FALSE(w.hayGuardado());
}

TEST(CargaNivel, EveryExitAndLoaderLoadsTheNamedScene) {
  for (const char* clase : {"cambioN", "carga", "Pcarga", "Fecha", "Fecha2"}) {
    SCOPED_TRACE(clase);
    TestWorld w;
    w.destinos(kEscenas);
    // A long wait keeps the timed loaders from loading on their own.
    const std::string campos = std::string(clase) == "Pcarga" ? "" : R"("Nivel":"siguiente")";
    // The extra field begins with a comma because it follows "Nivel", which both Fecha classes
    // have.
    w.entra({con("x", clase, campos + (std::string(clase).starts_with("Fecha") ? R"(,"t":100)" : ""))});
    w.frames(1);
    host::Behaviour& b = *w.obj("x").behaviours().front();
    // The operation is looked up by name, the way a button in the scene data names its class and
    // its op.
    const host::OpInfo* op = b.classInfo()->op("CargaNivel");
    ASSERT_NE(op, nullptr);
    EXPECT_EQ(op->arg, host::ArgType::SceneName);
    // The scene passed in must win over the object's own "Nivel", which names "siguiente".
    op->call(b, {"otra", 0});
    w.frames(1);
    EXPECT_EQ(w.escena(), "otra");
  }
}

TEST(carga, AfterTwoSecondsLoadsChapterTwoWhileItIsPlayedElseItsScene) {
  for (bool c2 : {false, true}) {
    SCOPED_TRACE(c2 ? "C2" : "not C2");
    TestWorld w;
    w.destinos(kEscenas);
    w.entra({con("c", "carga", R"("Nivel":"siguiente")")});
    w.estado().C2 = c2;
    // 1.9 s and then 0.2 s more put the two-second mark between the two checks, with room for
    // frame rounding on both sides.
    w.seconds(1.9f);
    EXPECT_EQ(w.escena(), "test");
    w.seconds(0.2f);
    EXPECT_EQ(w.escena(), c2 ? "chapter2" : "siguiente");
    EXPECT_FALSE(w.hayGuardado());
  }
}

TEST(Pcarga, AfterTwoSecondsLoadsTheSceneOfTheLastCheckpoint) {
  struct Caso {
    int punto;
    const char* escena;
  };
  // Checkpoints 0 to 5 have a scene each. The values just outside, -1 and 6, and a huge one must
  // fall back to "tuto2" without reading past a table.
  for (const Caso c : {Caso{0, "tuto2"}, Caso{1, "N2.1"}, Caso{2, "camino4"}, Caso{3, "camino3"}, Caso{4, "N2.5"},
                       Caso{5, "N2.6"}, Caso{6, "tuto2"}, Caso{-1, "tuto2"}, Caso{1 << 30, "tuto2"}}) {
    SCOPED_TRACE("punto " + std::to_string(c.punto));
    TestWorld w;
    w.destinos(kEscenas);
    w.entra({con("p", "Pcarga", "")});
    w.estado().punto = c.punto;
    w.seconds(1.9f);
    EXPECT_EQ(w.escena(), "test");
    w.seconds(10);
    EXPECT_EQ(w.escena(), c.escena);
    // Checkpoint 0 and a bad one load the same scene, so only the warning tells them apart.
    const bool fuera = c.punto < 0 || c.punto > 5;
    const auto& lines = w.host.log().lines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](auto& l) { return l.level == host::LogLevel::Warning; }),
              fuera ? 1 : 0)
        << "a checkpoint no level gives is taken as checkpoint 0 with one warning";
  }
}

TEST(Fecha, MarksTheChapterSetsTheSceneToResumeSavesAndLoads) {
  struct Caso {
    const char* clase;
    float t;
    float antes;  // seconds at which nothing has happened yet (0: fires in the first frame)
    // Pointers to members let one loop check both classes: the flag that must be set, and the
    // other chapter's flag, which must stay false.
    bool Heredable::*capitulo;
    bool Heredable::*otro;
    const char* gnivel;
  };
  for (const Caso c : {Caso{"Fecha", 3, 2.9f, &Heredable::T1, &Heredable::T2, "WN1"},
                       Caso{"Fecha2", 3, 2.9f, &Heredable::T2, &Heredable::T1, "tuto2"},
                       Caso{"Fecha", 0, 0, &Heredable::T1, &Heredable::T2, "WN1"},
                       Caso{"Fecha2", -2, 0, &Heredable::T2, &Heredable::T1, "tuto2"}}) {
    SCOPED_TRACE(std::string(c.clase) + " t " + std::to_string(c.t));
    TestWorld w;
    w.destinos(kEscenas);
    w.entra({con("f", c.clase, R"("Nivel":"siguiente","t":)" + std::to_string(c.t))});
    if (c.antes > 0) {
      w.seconds(c.antes);
      EXPECT_EQ(w.escena(), "test");
      EXPECT_FALSE(w.estado().*c.capitulo);
      EXPECT_FALSE(w.hayGuardado());
      w.seconds(0.2f);
    } else {
      // A wait of zero or less is over at once, so a single frame must do all the work.
      w.frames(1);
    }
    EXPECT_EQ(w.escena(), "siguiente");
    // The state is read after the new scene has loaded, so these values must also outlive the
    // scene that set them.
    EXPECT_TRUE(w.estado().*c.capitulo);
    EXPECT_FALSE(w.estado().*c.otro);
    EXPECT_EQ(w.estado().Gnivel, c.gnivel);
    EXPECT_TRUE(w.hayGuardado());
  }
}

// A story card: its loader, its two texts and the whole-screen button a tap, a key or a pad presses.
std::string tarjeta(const std::string& clase, const std::string& titulo, const std::string& subtitulo,
                    const std::string& conTeclas = "") {
  // Only carga is given a scene, as Pcarga takes its own from the checkpoint. "leer" points at the
  // two texts whose words set the wait.
  const std::string campos = (clase == "carga" ? R"("Nivel":"siguiente",)" : "") + std::string(R"("leer":["#titulo","#subtitulo"])");
  return junta({con("control", clase, campos),
                R"({"id":"titulo","ui":{"rect":[0,0,100,50],"text":{"text":")" + titulo + R"("}}})",
                R"({"id":"subtitulo","ui":{"rect":[0,60,100,50],"text":{"text":")" + subtitulo + "\"" +
                    (conTeclas.empty() ? "" : R"(,"keys":")" + conTeclas + "\"") + "}}}",
                R"({"id":"seguir","ui":{"rect":[0,0,1280,720],"button":{"onClick":[{"target":"#control","class":")" + clase +
                    R"(","op":"Sigue"}]}}})"});
}

// The first second at which the scene has changed, run in steps of a tenth; -1 when it never did.
float cargaA(TestWorld& w, float hasta = 20) {
  // The extra 0.05 keeps the last step from being lost to the rounding that adds up in t. Time
  // counts from the call, not from when the scene was entered.
  for (float t = 0.1f; t <= hasta + 0.05f; t += 0.1f) {
    w.seconds(0.1f);
    if (w.escena() != "test") return t;
  }
  return -1;
}

TEST(StoryCard, WaitsUntilItsTextsAreReadInThePlayersLanguageAndNeverLessThanBefore) {
  struct Caso {
    const char* que;
    std::string titulo, subtitulo, conTeclas;
    const char* idioma;  // "es", or "xx" with the catalog below
    float carga;         // seconds
  };
  // Sixteen words at 0.3 s each. With the two of "Capitulo dos" that makes 18, or 5.4 s. With
  // "Hola" it is 17, or 5.1 s, where counting the slashes and dots as words would give 6 s.
  const std::string dieciseis = "uno dos tres cuatro cinco seis siete ocho nueve diez once doce trece catorce quince dieciseis";
  const std::vector<Caso> casos = {
      {"a short card still waits its 2.5 s", "Hola", "dos  palabras", "", "es", 2.5f},
      {"18 words take 5.4 s", "Capitulo dos", dieciseis, "", "es", 5.4f},
      {"the wording for keys counts when it is longer, not its slashes", "Hola", "inclina", dieciseis + " / ... /", "es", 5.1f},
      {"the translation is what is read", "Hola", "corto", "", "xx", 0.3f * 13},
  };
  for (const char* clase : {"carga", "Pcarga"}) {
    for (const auto& c : casos) {
      SCOPED_TRACE(std::string(clase) + ": " + c.que);
      TestWorld w;
      w.destinos(kEscenas);
      // "corto" becomes twelve words, 13 with "Hola", so the card waits 3.9 s. Counting the
      // Spanish text would give the 2.5 s minimum.
      if (std::string(c.idioma) != "es") w.host.texts().use(c.idioma, host::Catalog{{"corto", "one two three four five six seven eight nine ten eleven twelve"}});
      w.entra({tarjeta(clase, c.titulo, c.subtitulo, c.conTeclas)});
      // The scene is looked at every tenth of a second, so the measured time can be one step off.
      EXPECT_NEAR(cargaA(w), c.carga, 0.11f);
    }
  }
}

TEST(StoryCard, APressGoesOnOnceTheLoadersOwnDelayIsOver) {
  const std::string largo = "uno dos tres cuatro cinco seis siete ocho nueve diez once doce trece catorce quince dieciseis";
  struct Caso {
    float tocaA;  // seconds
    float carga;
  };
  for (const char* clase : {"carga", "Pcarga"}) {
    // A tap at 0.5 s is remembered and takes effect when the 2 s delay ends. One at 3 s works at
    // the next step, well before the 5.4 s the card takes to read.
    for (const Caso c : {Caso{0.5f, 2.0f}, Caso{3.0f, 3.1f}}) {
      SCOPED_TRACE(std::string(clase) + " tapped at " + std::to_string(c.tocaA));
      TestWorld w;
      w.destinos(kEscenas);
      w.entra({tarjeta(clase, "Capitulo dos", largo)});
      w.seconds(c.tocaA);
      host::tapButton(w.host, &w.obj("seguir"));
      // cargaA starts counting at the tap, so the time before it is added back.
      EXPECT_NEAR(c.tocaA + cargaA(w), c.carga, 0.11f);
    }
  }
}

TEST(TimedLoaders, StandStillAtTimeScaleZero) {
  for (const char* clase : {"carga", "Pcarga", "Fecha", "Fecha2"}) {
    SCOPED_TRACE(clase);
    TestWorld w;
    w.destinos(kEscenas);
    const std::string c(clase);
    w.entra({con("x", clase,
                 c == "Pcarga"  ? ""
                 : c == "carga" ? R"("Nivel":"siguiente")"
                                : R"("Nivel":"siguiente","t":1)")});
    w.host.time().setTimeScale(0);
    // Ten seconds is far beyond each loader's wait, so one that ignored the time scale would have
    // left by now.
    w.seconds(10);
    EXPECT_EQ(w.escena(), "test");
    w.host.time().setTimeScale(1);
    // Enough for the fixed two seconds of carga and Pcarga as well as the one second given to the
    // others.
    w.seconds(2.1f);
    EXPECT_NE(w.escena(), "test");
  }
}

}  // namespace
