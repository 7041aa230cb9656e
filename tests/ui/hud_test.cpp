// Lives, power, keys, ratings, the counter as text, and the progress set-up.
#include <gtest/gtest.h>

#include <optional>

#include "pantallas.h"
#include "ui/calificaciones.h"
#include "ui/texto_numero.h"

namespace {

using testsupport::sprites;
using testsupport::TestWorld;

// Builds the JSON of one object with the id "hud": an image that starts on the sprite "escena",
// and one behaviour of class clase whose field campo receives the sprites s0 to s(n-1). The text
// in extra is pasted inside the fields object straight after that array, so it has to bring its
// own leading comma, as the ", "v1": "#v1"" of the Vidas test does.
std::string indicador(const std::string& clase, const std::string& campo, int n, const std::string& extra = "") {
  return R"({ "id": "hud", "ui": { "image": "escena" }, "behaviours": [ { "class": ")" + clase +
         R"(", "fields": { ")" + campo + R"(": )" + sprites("s", n) + extra + " } } ] }";
}

TEST(Vidas, ShowsTheLivesOrSpriteEightInFreeDeathModeAndWithExtraLives) {
  struct Caso {
    int vidas;
    // v1Antes is how the scene declares the v1 object and v1 is what must be seen after the
    // frames, so a row where the two differ proves a write and a row where they agree proves that
    // the object was left alone or set to the same value.
    bool final, v1Antes;
    const char* sprite;
    bool v1;
  };
  // Free death mode outranks the number of lives: {0, true} expects s8 with v1 hidden, although
  // zero lives alone would give s0 with v1 shown. Without that mode 6 and 7 lives also give s8,
  // while 5 gives s5 and leaves v1 as it was.
  const Caso casos[] = {
      {0, false, false, "s0", true},  // no life left: the warning shows
      {5, false, false, "s5", false}, {5, false, true, "s5", true},  // v1 as the scene set it
      {6, false, true, "s8", false},  {7, false, true, "s8", false}, // chapter-two tutorial
      {3, true, true, "s8", false},   {0, true, false, "s8", false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::to_string(c.vidas) + (c.final ? " final" : ""));
    TestWorld w;
    w.conEstadoAparte();
    w.estado().vidas = c.vidas;
    w.estado().final = c.final;
    // The scene holds two objects, v1 and the indicator that refers to it as "#v1". Nine sprites
    // are needed because index 8 is the one used for free death mode and extra lives.
    w.pantalla(std::string(R"({ "id": "v1", "shown": )") + (c.v1Antes ? "true" : "false") + " }, " +
               indicador("Vidas", "corazones", 9, R"(, "v1": "#v1")"));
    w.frames(3);
    EXPECT_EQ(w.imagen("hud"), c.sprite);
    EXPECT_EQ(w.shown("v1"), c.v1);
    EXPECT_EQ(w.guardado().vidas, c.vidas);  // saved at start whatever the value
  }
}

TEST(Contadores, PowerAndKeysShowLogAndSaveTheirValueEveryFrame) {
  struct Caso {
    const char* clase;
    const char* campo;
    // A pointer to member lets one loop body read and write either fuerza or clock through
    // estado().*c.valor, so both indicators are held to the same behaviour.
    int Heredable::*valor;
  };
  for (Caso c : {Caso{"Btn_fuerza", "forse", &Heredable::fuerza}, Caso{"C_Llaves", "clocky", &Heredable::clock}}) {
    SCOPED_TRACE(c.clase);
    TestWorld w;
    w.conEstadoAparte();
    w.estado().*c.valor = 2;
    w.pantalla(indicador(c.clase, c.campo, 8));
    w.frames(3);
    EXPECT_EQ(w.imagen("hud"), "s2");
    EXPECT_EQ(w.lineas(host::LogLevel::Info, "2"), 3);  // the frames, not the start

    w.estado().*c.valor = 3;  // changed without a save: the indicator writes it
    // The frames above have already saved. With that file gone, whatever guardado() reads below
    // must have been written by the single frame that follows.
    std::filesystem::remove(w.rutaGuardado());
    w.frames(1);
    EXPECT_EQ(w.imagen("hud"), "s3");
    EXPECT_EQ(w.lineas(host::LogLevel::Info, "3"), 1);
    DatosAGuardar d = w.guardado();
    // The saved data is a struct of its own, so the Heredable member pointer cannot be applied to
    // it. Comparing the pointer picks the matching saved field instead.
    EXPECT_EQ(c.valor == &Heredable::fuerza ? d.fuerza : d.clock, 3);
    // The value stays at 3 from here on, so a second save could not be told by its contents.
    // Deleting the file makes its mere return the proof.
    std::filesystem::remove(w.rutaGuardado());
    w.frames(1);
    EXPECT_TRUE(w.hayGuardado());  // rewritten though nothing changed
  }
}

TEST(Indicadores, AnIndexOutsideTheSpritesShowsNothingAndWarnsOnce) {
  // With four sprites the valid indexes are 0 to 3. The values tried are the first one past the
  // end, one far past it and one below zero.
  for (int fuerza : {4, 9, -1}) {
    SCOPED_TRACE(fuerza);
    TestWorld w;
    w.conEstadoAparte();
    w.estado().fuerza = fuerza;
    w.pantalla(indicador("Btn_fuerza", "forse", 4));
    w.frames(20);
    // The image is expected to be emptied, not left on the scene's "escena" or on an earlier
    // sprite.
    EXPECT_EQ(w.imagen("hud"), "");
    EXPECT_EQ(w.lineas(host::LogLevel::Warning), 1);
    w.estado().fuerza = 1;  // the game goes on and shows valid values again
    w.frames(1);
    EXPECT_EQ(w.imagen("hud"), "s1");
    w.estado().fuerza = fuerza;
    // Going out of range a second time, after a valid value, must not warn again: the limit is one
    // warning for the indicator, not one for each time the value leaves the range.
    w.frames(5);
    EXPECT_EQ(w.lineas(host::LogLevel::Warning), 1);
  }
}

TEST(Indicadores, AnIndicatorWithoutAnImageWarnsOnce) {
  TestWorld w;
  w.conEstadoAparte();
  // The object has no ui part at all, so there is nothing to put the sprite on. Ten frames run
  // into this, yet one warning is expected and saving continues.
  w.pantalla(R"({ "id": "hud", "behaviours": [ { "class": "C_Llaves", "fields": { "clocky": ["s0"] } } ] })");
  w.frames(10);
  EXPECT_EQ(w.lineas(host::LogLevel::Warning), 1);
  EXPECT_TRUE(w.hayGuardado());  // the rest of its work goes on
}

TEST(Calificacion, RatingOfAGameOverCounter) {
  struct Caso {
    float c;
    // Empty means that the counter has no rating, which the table expects for negative values.
    // This keeps it apart from sprite 0, the rating of a counter that is exactly zero.
    std::optional<int> sprite;
  };
  // The upper limits 2, 5 and 7 belong to the lower rating: 2 gives 1 but 2.5 gives 2, 5 gives 2
  // but 5.5 gives 3, and 7 gives 3 but 7.5 gives 4. The fractions show that the counter is
  // compared as a float and not cut to a whole number first.
  const Caso casos[] = {{0, 0},   {1, 1},   {2, 1},   {2.5f, 2}, {3, 2},   {5, 2},  {5.5f, 3},
                        {6, 3},   {7, 3},   {7.5f, 4}, {8, 4},   {100, 4}, {-1, std::nullopt},
                        {-0.5f, std::nullopt}};
  for (Caso c : casos) EXPECT_EQ(calificacion(c.c), c.sprite) << c.c;
}

TEST(Calificacion, EachChapterShowsTheRatingOfItsOwnCounter) {
  struct Caso {
    const char* clase;
    float p1, p2;
    const char* sprite;
  };
  // Ccali rates puntuacion1 and cali2 rates puntuacion2. The two counters differ in their rating,
  // so reading the wrong one is noticed: for cali2 with 9 and 4 the right answer is s2, while the
  // 9 would give s4.
  const Caso casos[] = {
      {"Ccali", 3, 8, "s2"},  {"cali2", 3, 8, "s4"},  {"cali2", 9, 4, "s2"},
      {"Ccali", 0, 1, "s0"},  {"Ccali", -2, 0, "escena"},  // a negative counter keeps the scene's sprite
      {"cali2", 0, -1, "escena"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.clase) + " " + std::to_string(c.p1) + " " + std::to_string(c.p2));
    TestWorld w;
    w.conEstadoAparte();
    w.estado().puntuacion1 = c.p1;
    w.estado().puntuacion2 = c.p2;
    // Five sprites cover the ratings 0 to 4.
    w.pantalla(indicador(c.clase, "cali", 5));
    w.frames(1);
    EXPECT_EQ(w.imagen("hud"), c.sprite);
    // Zero would rate as s0, so an indicator that read the counters again on the next frame would
    // change its image in the rows that expect something else.
    w.estado().puntuacion1 = w.estado().puntuacion2 = 0;  // start only
    w.frames(1);
    EXPECT_EQ(w.imagen("hud"), c.sprite);
  }
}

TEST(TextoNumero, WholeValuesHaveNoDecimalPoint) {
  struct Caso {
    float v;
    const char* texto;
  };
  // These rows pin the format down at its awkward points: negative zero loses its sign, 1e7 is
  // written out without an exponent, and 0.1f comes out as "0.1" without the extra digits its
  // binary value would show at higher precision.
  const Caso casos[] = {{35, "35"}, {3, "3"},      {0, "0"},   {-0.0f, "0"},     {100, "100"},
                        {-2, "-2"}, {1.5f, "1.5"}, {0.1f, "0.1"}, {1e7f, "10000000"}, {12.25f, "12.25"}};
  for (Caso c : casos) EXPECT_EQ(textoNumero(c.v), c.texto) << c.v;
}

TEST(Puntuaciotxt, ShowsTheCounterOfTheCurrentChapter) {
  struct Caso {
    bool C2;
    float p1, p2;
    const char* texto;
  };
  // C2 chooses the counter: with 3 and 4 and C2 set, the text is "4". The two counters differ in
  // each row, so a mix-up cannot pass.
  const Caso casos[] = {{false, 3, 9, "3"}, {true, 3, 4, "4"}, {false, 0, 2, "0"}, {false, 12, 0, "12"}};
  for (const Caso& c : casos) {
    TestWorld w;
    w.conEstadoAparte();
    w.estado().C2 = c.C2;
    w.estado().puntuacion1 = c.p1;
    w.estado().puntuacion2 = c.p2;
    // The label starts as "?", which no row expects, so even the "0" row proves that the text was
    // written.
    w.pantalla(R"({ "id": "etiqueta", "ui": { "text": { "text": "?" } } },
      { "id": "txt", "behaviours": [ { "class": "puntuaciotxt", "fields": { "texto": "#etiqueta" } } ] })");
    w.frames(1);
    EXPECT_EQ(w.texto("etiqueta"), c.texto);
  }
}

// --- progress set-up ---------------------------------------------------------------------------

// Half of the objects start hidden, so every show and hide can be seen.
const char* kEtapas = R"(
  { "id": "primero", "shown": false }, { "id": "segundo", "shown": false }, { "id": "este" },
  { "id": "c1" }, { "id": "c2" }, { "id": "pw1", "shown": false }, { "id": "pw2" },
  { "id": "mue", "shown": false }, { "id": "qui" },
  { "id": "control", "behaviours": [ { "class": "ControlPN", "fields": {
      "primero": "#primero", "segundo": "#segundo", "este": "#este", "c1": "#c1", "c2": "#c2",
      "pw1": "#pw1", "pw2": "#pw2", "mue": "#mue", "qui": "#qui" } } ] })";

TEST(ControlPN, ArrangesTheLevelByItsProgressMarkAtCreation) {
  const char* ids[] = {"primero", "segundo", "este", "c1", "c2", "pw1", "pw2", "mue", "qui"};
  struct Caso {
    float pn;
    bool finalAntes;
    // The expected visibility follows the order of ids above. A new entry has to be added at the
    // same position in both, and the loop bound of 9 changed with them.
    bool shown[9];
    bool final;
  };
  // Stages 0, 1 and 2 each have their own arrangement and set final to true, false and false. The
  // rows for 1.5 and -1 repeat the visibility declared in kEtapas and keep final, so a mark that
  // matches no stage changes nothing; 1.5 is not rounded to a neighbour.
  const Caso casos[] = {
      {0, false, {true, true, true, true, true, false, true, false, true}, true},
      {1, true, {true, false, true, false, true, true, false, true, true}, false},
      {2, true, {false, false, false, true, false, true, false, false, false}, false},
      {1.5f, true, {false, false, true, true, true, false, true, false, true}, true},  // no such stage
      {-1, false, {false, false, true, true, true, false, true, false, true}, false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.pn);
    TestWorld w;
    w.conEstadoAparte();
    w.estado().pn = c.pn;
    w.estado().final = c.finalAntes;
    w.pantalla(kEtapas);  // creation only: no frame yet
    for (int i = 0; i < 9; ++i) EXPECT_EQ(w.shown(ids[i]), c.shown[i]) << ids[i];
    EXPECT_EQ(w.estado().final, c.final);
    // A save is expected just where final changed. In the last two rows it keeps its value, and no
    // file may appear.
    if (c.final != c.finalAntes)
      EXPECT_EQ(w.guardado().final, c.final);
    else
      EXPECT_FALSE(w.hayGuardado());
  }
}

TEST(ControlPN, StartSetsFreeDeathModeAgainForTheFirstTwoStages) {
  struct Caso {
    float pn;
    bool puesto;  ///< final as something set it between creation and start
    bool final;
  };
  // Stage 0 forces final to true and stage 1 forces it to false, whatever was put there. Stage 2
  // keeps the value it finds at start, in both directions, and so does 1.5.
  for (Caso c : {Caso{0, false, true}, Caso{1, true, false}, Caso{2, true, true}, Caso{2, false, false},
                 Caso{1.5f, true, true}}) {
    SCOPED_TRACE(c.pn);
    TestWorld w;
    w.conEstadoAparte();
    w.estado().pn = c.pn;
    w.pantalla(kEtapas);
    // Creation has already written final by now. Overwriting it here separates the two steps: for
    // stage 2 creation leaves false, so the true that survives the frame shows that start did not
    // write it again.
    w.estado().final = c.puesto;
    w.frames(1);
    EXPECT_EQ(w.estado().final, c.final);
  }
}

}  // namespace

namespace {

// Found by the scene fuzzer: puntuaciotxt.texto naming an object with no ui part passed the check,
// then the load wrote the text through a null control. Such a scene is refused, naming the field.
TEST(UiReferences, AnObjectWithoutAUiPartIsRefusedNamingTheField) {
  const std::pair<const char*, const char*> fields[] = {
      {"puntuaciotxt", "texto"}, {"sensibilidad", "texto"}, {"sensibilidad", "intan"}};
  for (auto [clase, campo] : fields) {
    SCOPED_TRACE(std::string(clase) + "." + campo);
    TestWorld w;
    const std::string text = R"({"scene": "s", "objects": [{"id": "plain"}, {"id": "a", "behaviours": [{"class": ")" +
                             std::string(clase) + R"(", "fields": {")" + campo + R"(": "#plain"}}]}]})";
    std::vector<std::string> errors;
    EXPECT_EQ(host::parseScene(w.host, w.assets, text, "scenes/s.json", errors), nullptr);
    // Stops the test here if the count is wrong, since the next check reads errors[0].
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], std::string("scenes/s.json:1:110: object 'a': behaviour ") + clase + ": field '" + campo +
                             "': '#plain' has no ui part, which this field needs");
  }
}

}  // namespace
