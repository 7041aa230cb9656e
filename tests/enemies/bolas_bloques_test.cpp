// The ball-and-block set piece: the block timeline, the hits, the rolling balls, the ball chain and
// the life rule, tied together through the game state.
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <vector>

#include "enemies/ac_bf.h"
#include "enemies/bloques.h"
#include "enemies/checabolas.h"
#include "escena.h"
#include "host/host.h"

namespace {

using testsupport::kCuadro;
using testsupport::marca;
using testsupport::TestWorld;
using testsupport::textoEscena;

// Builds small scenes as JSON text, steps them 1/16 s at a time and compares fields, shown
// objects, live state and save with tables of cases. The behaviours meet through the shared state:
// golpe counts hits in cont and raises cero, while Bloques picks its ball by cont and starts over
// on cero. In the same way Des_Bol raises a numbered reinicio flag, which the Ac_BF of that number
// serves and clears. Such requests outlast a scene change, so both the live flag and the saved one
// are checked. golpe zeroes cont when it starts, so its hits are sent only after the start frame.
std::string oculto(const std::string& id) { return R"({"id": ")" + id + R"(", "shown": false})"; }

// Writes a JSON array of object references counted from 0: lista("k", 3) gives ["#k0", "#k1",
// "#k2"]. The ids must match those the scene builder creates for the same prefix.
std::string lista(const std::string& prefijo, int n) {
  std::string s = "[";
  for (int i = 0; i < n; ++i) s += std::string(i ? ", " : "") + "\"#" + prefijo + std::to_string(i) + "\"";
  return s + "]";
}

// --- Bloques --------------------------------------------------------------------------------------

std::vector<std::string> bloques() {
  std::vector<std::string> o = {R"({"id": "bl", "behaviours": [{"class": "Bloques", "fields": {"Block": )" +
                                lista("k", 9) + R"(, "bola1": "#bola1", "bola2": "#bola2", "bola3": "#bola3"}}]})"};
  // The nine blocks and three balls start hidden, so one that is seen later was shown by the
  // behaviour or by the test itself.
  for (int i = 0; i < 9; ++i) o.push_back(oculto("k" + std::to_string(i)));
  for (const char* b : {"bola1", "bola2", "bola3"}) o.push_back(oculto(b));
  return o;
}

/// Runs the timeline up to `segundos` (a multiple of 1/16).
void hasta(TestWorld& w, float segundos) {
  // The frames still to run are the target frame less those already run: from 15.9375 s, hasta(w,
  // 16) runs 256 - 255 = 1 frame. Times in one world must therefore rise, as an earlier one would
  // give a negative count. Sixteenths are exact in binary, so the cast drops nothing.
  w.frames(static_cast<int>(segundos * 16) - static_cast<int>(w.host.time().frameCount()), kCuadro);
}

// Most windows are tested in their first frame and in the last one before the next window, so a
// boundary shifted by a single frame fails. The rows share one world and must stay in rising order
// of time.
TEST(Bloques, GroupOfEachWindowIncludingTheUncoveredMoments) {
  TestWorld w;
  w.entra(bloques());
  struct Caso {
    float t;
    int nivel;
  } casos[] = {
      {0.0625f, 1}, {15.9375f, 1}, {16, 2}, {25.9375f, 2}, {26, 0}, {27.9375f, 0}, {28, 3}, {28.9375f, 3},
      {29, 0}, {41.9375f, 0}, {42, 4}, {42.9375f, 4},
      {43, 4},  // no window covers 43 s exactly: group 4 stands
      {43.0625f, 0}, {51.9375f, 0}, {52, 5}, {53.9375f, 5},
      {54, 5}, {54.9375f, 5},  // nor 54 to 55 s: group 5 stands
      {55, 0}, {62.9375f, 0}, {64, 0}, {80, 0},
  };
  for (const Caso& c : casos) {
    hasta(w, c.t);
    EXPECT_EQ(w.comp<Bloques>("bl").t, c.t);
    EXPECT_EQ(w.comp<Bloques>("bl").nivel, c.nivel) << "at " << c.t << " s";
    // num turns to 1 in the frame that reaches 26 s and keeps that value for the rest of the
    // timeline.
    EXPECT_EQ(w.comp<Bloques>("bl").num, c.t >= 26 ? 1 : 0) << "at " << c.t << " s";
  }
}

// Checks that a group shows its blocks again in every frame, not just on entering its window: the
// blocks are hidden by hand in mid-window and must be back one frame later.
TEST(Bloques, ShowsTheBlocksOfTheCurrentGroupAndNeverHidesOne) {
  TestWorld w;
  w.entra(bloques());
  struct Caso {
    float t;
    std::set<int> mostrados;
  } casos[] = {
      {1, {1, 2, 4, 5, 6, 8}}, {17, {0, 1, 2, 3, 4, 8}}, {27, {}},           {28.5f, {2, 3, 4, 5, 6, 7}},
      {35, {}},                {42.5f, {0, 1, 2, 3, 5, 6}}, {53, {0, 2, 3, 4, 5, 8}}, {60, {}},
  };
  for (const Caso& c : casos) {
    // Stops one frame short, so that only the frame landing on c.t can show blocks. For 17 s it
    // halts at 16.9375 s, hides all nine and runs the last sixteenth.
    hasta(w, c.t - 0.0625f);
    for (int i = 0; i < 9; ++i) w.obj("k" + std::to_string(i)).hide();
    w.frames(1, kCuadro);
    std::set<int> mostrados;
    for (int i = 0; i < 9; ++i)
      if (w.shown("k" + std::to_string(i))) mostrados.insert(i);
    EXPECT_EQ(mostrados, c.mostrados) << "at " << c.t << " s";
  }
  // Group 0 hides nothing that an earlier group showed.
  hasta(w, 60.0625f);
  // The clock is in a stretch of group 0 here, so a block shown by hand must survive the next 16
  // frames untouched.
  w.obj("k7").show();
  w.frames(16, kCuadro);
  EXPECT_TRUE(w.shown("k7"));
}

// The count selects the ball: 0 shows bola1, 1 bola2 and 2 bola3, while 3 shows none. Each count
// needs a fresh world, because the timeline has to run up to 63 s again.
TEST(Bloques, ShowsTheBallOfTheHitCountAt63Seconds) {
  struct Caso {
    int cont;
    std::array<bool, 3> bolas;
  } casos[] = {{0, {true, false, false}}, {1, {false, true, false}}, {2, {false, false, true}}, {3, {false, false, false}}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.cont);
    TestWorld w;
    w.entra(bloques());
    w.estado().cont = c.cont;
    // 62.9375 s is the last frame before the moment, so all three balls must still be hidden; the
    // single frame below reaches 63 s.
    hasta(w, 62.9375f);
    for (const char* b : {"bola1", "bola2", "bola3"}) EXPECT_FALSE(w.shown(b));
    w.frames(1, kCuadro);
    EXPECT_EQ((std::array<bool, 3>{w.shown("bola1"), w.shown("bola2"), w.shown("bola3")}), c.bolas);
  }
}

// The clock reads one frame time afterwards, not 0: it is set back first and the frame's own 1/16
// s is added after that. The group is worked out from the new time, hence group 1 in the same
// frame.
TEST(Bloques, ARestartRequestSetsTheClockBackAndIsCleared) {
  TestWorld w;
  w.entra(bloques());
  hasta(w, 30);
  w.estado().cero = true;
  w.frames(1, kCuadro);
  EXPECT_EQ(w.comp<Bloques>("bl").t, kCuadro);
  EXPECT_FALSE(w.estado().cero);
  EXPECT_FALSE(w.guardado().cero);
  EXPECT_EQ(w.comp<Bloques>("bl").nivel, 1);
}

// cero belongs to the game state and not to the scene. With no Bloques to serve it, it stays
// raised for ten frames and across the load, and the first frame of the next Bloques clears it.
TEST(Bloques, ARestartRequestedWhereNoBlocksRunIsServedByTheNextOnes) {
  TestWorld w;
  w.sceneTexts({{"bloques", textoEscena(bloques(), "[0, 0]", "bloques")}});
  w.entra({});
  w.estado().cero = true;
  w.frames(10, kCuadro);
  EXPECT_TRUE(w.estado().cero);
  w.host.scenes().load("bloques");
  w.frames(1, kCuadro);  // the load, at the end of this frame
  w.frames(1, kCuadro);
  EXPECT_FALSE(w.estado().cero);
  EXPECT_EQ(w.comp<Bloques>("bl").t, kCuadro);
}

// --- golpe ----------------------------------------------------------------------------------------

std::vector<std::string> golpes() {
  // The hit display gm starts hidden and the three balls start shown, the opposite of what a hit
  // does to gm and bola1. The objects en and pj differ only in tag, which is what decides whether
  // an entry counts.
  return {R"({"id": "g", "behaviours": [{"class": "golpe", "fields": {"este": "#g", "gm": "#gm",
              "bola1": "#bola1", "bola2": "#bola2", "bola3": "#bola3"}}]})",
          oculto("gm"), marca("bola1", 0), marca("bola2", 0), marca("bola3", 0),
          R"({"id": "en", "tag": "Enemigo"})", R"({"id": "pj", "tag": "Player"})"};
}

/// After the start frame, delivers an entry of `quien` into the hit area before each frame numbered in
/// `golpes`, for `cuadros` frames.
void juega(TestWorld& w, const std::vector<int>& golpes, int cuadros, const char* quien = "en") {
  // golpe sets cont to 0 in its start frame, so a hit delivered before this frame would be wiped
  // from the count.
  w.frames(1, kCuadro);
  for (int i = 1; i <= cuadros; ++i) {
    for (int g : golpes)
      if (g == i) w.host.dispatchTrigger(w.obj("g"), w.obj(quien));
    w.frames(1, kCuadro);
  }
}

TEST(golpe, EnteringTheSceneResetsTheHitCount) {
  TestWorld w;
  auto objetos = golpes();
  // Position 1 is just behind the opening brace, so the text becomes the object's first property
  // and the mover starts hidden.
  objetos[0].insert(1, R"("shown": false, )");
  w.entra(objetos);
  w.estado().cont = 4;
  w.frames(1, kCuadro);
  EXPECT_EQ(w.estado().cont, 4);  // not started while hidden
  w.obj("g").show();
  w.frames(1, kCuadro);
  EXPECT_EQ(w.estado().cont, 0);
  EXPECT_EQ(w.guardado().cont, 0);
}

// The 3.3 s of a hit end in its 53rd frame, counting the frame it arrives in.
TEST(golpe, HandlesHitsWithinTheScene) {
  // Each row is looked at twice: after 52 frames, or 3.25 s, the hit is still running, and after
  // 53, or 3.3125 s, it has passed its 3.3 s. Hiding the ball and raising cero belong to that last
  // frame, while cont rises on arrival.
  struct Caso {
    const char* nombre;
    const char* quien;
    std::vector<int> golpes;
    int cont;
    std::array<bool, 3> bolas;
    bool cero;
  } casos[] = {
      {"one hit hides the first ball", "en", {1}, 1, {false, true, true}, true},
      {"not an enemy", "pj", {1}, 0, {true, true, true}, false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    TestWorld w;
    w.entra(golpes());
    juega(w, c.golpes, 52, c.quien);
    // For the Player row this expects gm to stay hidden throughout, since cont remains 0.
    EXPECT_EQ(w.shown("gm"), c.cont > 0);  // the hit is still shown
    EXPECT_EQ(w.estado().cont, c.cont);
    EXPECT_FALSE(w.estado().cero);
    w.frames(1, kCuadro);
    EXPECT_FALSE(w.shown("gm"));
    EXPECT_EQ((std::array<bool, 3>{w.shown("bola1"), w.shown("bola2"), w.shown("bola3")}), c.bolas);
    EXPECT_EQ(w.estado().cero, c.cero);
    EXPECT_EQ(w.guardado().cero, c.cero);
    EXPECT_EQ(w.guardado().cont, c.cont);
  }
}

// cuadros is the frame in which the scene changes. A hit arriving in frame 60 ends in its 53rd
// frame, 60 + 52 = 112, and a third one in frame 70 does not put that off. Hits that fall inside
// the first one still count, so the end in frame 53 already finds two or more and leaves for
// videoF2.
TEST(golpe, TheSecondHitOrAnyLaterOneEndsTheSequenceWithTheRestartAlreadySaved) {
  struct Caso {
    const char* nombre;
    std::vector<int> golpes;
    int cuadros;
    int cont;
  } casos[] = {{"two hits, one after the other", {1, 60}, 60 + 52, 2},
               {"a hit during a hit", {1, 30}, 53, 2},
               {"three hits within one: the set piece still ends", {1, 10, 20}, 53, 3},
               {"four hits within one", {1, 5, 10, 15}, 53, 4},
               {"a third hit during the second", {1, 60, 70}, 60 + 52, 3}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    TestWorld w;
    w.escenas({"videoF2"});
    w.entra(golpes());
    // Runs up to the frame before the end, where the scene must still be the old one; the single
    // frame below makes the change.
    juega(w, c.golpes, c.cuadros - 1);
    ASSERT_EQ(w.host.scenes().current(), "test");
    EXPECT_TRUE(w.shown("bola1") == (c.golpes[1] < 53));  // a hit during a hit never hides ball 1
    w.frames(1, kCuadro);
    EXPECT_EQ(w.host.scenes().current(), "videoF2");
    EXPECT_EQ(w.estado().cont, c.cont);
    EXPECT_TRUE(w.guardado().cero);
    EXPECT_EQ(w.guardado().cont, c.cont);
  }
}

// --- bolas ----------------------------------------------------------------------------------------

TEST(bolas, RollsToTheMarkerAndStartsOverFromTheRestartMarker) {
  // At speed 32 a frame covers 32/16 = 2 units. From 0 the ball goes to 2, and the next step
  // reaches the marker at 4, so that same frame already ends at the restart marker, -1. It then
  // passes 1 and 3, where the step is longer than the one unit left and the ball starts over
  // again.
  for (bool final : {false, true}) {
    SCOPED_TRACE(final ? "final" : "not final");
    TestWorld w;
    w.entra({std::string(R"({"id": "bola", "behaviours": [{"class": "bolas", "fields": {"ct": "#bola", "TB": "#b",
                 "ct2": "#ini", "este": "#este", "velocidad": 32, "final": )") +
                 (final ? "true" : "false") + "}}]}",
             marca("b", 4), marca("ini", -1), marca("este", 0)});
    std::vector<float> xs;
    for (int i = 0; i < 5; ++i) {
      w.frames(1, kCuadro);
      xs.push_back(w.x("bola"));
    }
    EXPECT_EQ(xs, (std::vector<float>{2, -1, 1, 3, -1}));
    EXPECT_EQ(w.campo<float>("bola", "bolas", "speed"), 32);
    // este starts out shown, so only a ball marked final hides it.
    EXPECT_EQ(w.shown("este"), !final);
  }
}

// --- Des_Bol and Ac_BF ----------------------------------------------------------------------------

/// The flags reinicio1 to reinicio9 of the live state or of a save record.
template <class Estado>
std::array<bool*, 9> reinicios(Estado& h) {
  // Flag n sits at index n - 1. The pointers lead into the object passed in, so a save record must
  // be kept in a named variable for as long as they are used.
  return {&h.reinicio1, &h.reinicio2, &h.reinicio3, &h.reinicio4, &h.reinicio5,
          &h.reinicio6, &h.reinicio7, &h.reinicio8, &h.reinicio9};
}

// Only the tag BFF with a number from 1 to 9 acts: it raises that one flag, hides both objects and
// saves. The rows 0, 10 and -1 lie just outside the range and must leave everything as it was.
TEST(Des_Bol, RaisesTheResetFlagOfItsNumberOnly) {
  struct Caso {
    int numero;
    const char* tag;
    bool actua;
  } casos[] = {{1, "BFF", true}, {5, "BFF", true}, {9, "BFF", true}, {0, "BFF", false},
               {10, "BFF", false}, {-1, "BFF", false}, {5, "BF", false}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::to_string(c.numero) + " " + c.tag);
    TestWorld w;
    w.entra({R"({"id": "d", "behaviours": [{"class": "Des_Bol", "fields": {"este": "#d", "este2": "#d2", "numero": )" +
                 std::to_string(c.numero) + "}}]}",
             marca("d2", 0), std::string(R"({"id": "bff", "tag": ")") + c.tag + R"("})"});
    w.frames(1, kCuadro);
    // Saves before the contact, so the record read below is a known one even in the rows where the
    // contact does nothing.
    w.estado().Guardar();
    w.host.dispatchTrigger(w.obj("d"), w.obj("bff"));
    auto flags = reinicios(w.estado());
    for (int n = 1; n <= 9; ++n) EXPECT_EQ(*flags[n - 1], c.actua && n == c.numero) << "reinicio" << n;
    EXPECT_EQ(w.shown("d"), !c.actua);
    EXPECT_EQ(w.shown("d2"), !c.actua);
    DatosAGuardar d = w.guardado();
    auto guardados = reinicios(d);
    for (int n = 1; n <= 9; ++n) EXPECT_EQ(*guardados[n - 1], c.actua && n == c.numero) << "saved reinicio" << n;
  }
}

// campos is set between a comma and the closing brace, so it must hold at least one complete field
// and no comma at either end.
std::vector<std::string> cadena(const std::string& campos) {
  std::vector<std::string> o = {R"({"id": "ac", "behaviours": [{"class": "Ac_BF", "fields": {"Ball": )" + lista("c", 10) +
                                R"(, "este": "#ac", "Des": "#des", )" + campos + "}}]}",
                                marca("des", 0), R"({"id": "bf", "tag": "BF"})"};
  for (int i = 0; i < 10; ++i) o.push_back(oculto("c" + std::to_string(i)));
  return o;
}

// The count goes up before the ball is shown, so the first entry shows c1 and c0 stays hidden. The
// ninth entry shows c9, the tenth object of the list, and further entries leave the count at 9.
// des appears from count 8 on.
TEST(Ac_BF, EachEntryShowsTheNextBallUpToTheTenth) {
  TestWorld w;
  w.entra(cadena(R"("numero": 0)"));
  w.frames(1, kCuadro);
  struct Caso {
    int count;
    bool des;
  } entradas[] = {{1, false}, {2, false}, {3, false}, {4, false}, {5, false}, {6, false},
                  {7, false}, {8, true},  {9, true},  {9, true},  {9, true}};
  for (const Caso& e : entradas) {
    w.host.dispatchTrigger(w.obj("ac"), w.obj("bf"));
    EXPECT_EQ(w.comp<Ac_BF>("ac").count, e.count);
    EXPECT_EQ(w.shown("des"), e.des) << "count " << e.count;
    for (int i = 0; i < 10; ++i) EXPECT_EQ(w.shown("c" + std::to_string(i)), i >= 1 && i <= e.count) << "ball " << i;
  }
}

// The scene begins at the end of the chain with all balls hidden. One more entry must neither step
// to an index 10 the list lacks nor show earlier balls again.
TEST(Ac_BF, AtCountNineItOnlyKeepsDesShown) {
  TestWorld w;
  w.entra(cadena(R"("numero": 0, "count": 9)"));
  // des starts out shown, so it is hidden first to prove that the entry itself shows it.
  w.obj("des").hide();
  w.host.dispatchTrigger(w.obj("ac"), w.obj("bf"));
  EXPECT_TRUE(w.shown("des"));
  EXPECT_EQ(w.comp<Ac_BF>("ac").count, 9);
  for (int i = 0; i < 10; ++i) EXPECT_FALSE(w.shown("c" + std::to_string(i)));
  w.sinErrores();
}

// With all nine flags raised, a chain may answer only its own: number 3 goes from count 5 to 0,
// shows c0 and lowers reinicio3 alone, both live and saved. The numbers 0 and 10 have no flag, so
// those chains keep their count.
TEST(Ac_BF, StartsOverFromBallZeroWhenItsFlagIsRaised) {
  struct Caso {
    int numero;
    bool reinicia;
  } casos[] = {{3, true}, {9, true}, {0, false}, {10, false}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.numero);
    TestWorld w;
    w.entra(cadena(R"("count": 5, "numero": )" + std::to_string(c.numero)));
    for (bool* f : reinicios(w.estado())) *f = true;
    w.frames(1, kCuadro);
    EXPECT_EQ(w.comp<Ac_BF>("ac").count, c.reinicia ? 0 : 5);
    EXPECT_EQ(w.shown("c0"), c.reinicia);
    auto flags = reinicios(w.estado());
    for (int n = 1; n <= 9; ++n) EXPECT_EQ(*flags[n - 1], !(c.reinicia && n == c.numero)) << "reinicio" << n;
    if (c.reinicia) {
      DatosAGuardar d = w.guardado();
      EXPECT_FALSE(*reinicios(d)[c.numero - 1]);
    }
  }
}

// The first scene has only the Des_Bol and the second only the chain, so the request can travel
// through the game state alone.
TEST(Ac_BF, ARequestMadeBeforeASceneChangeIsServedInTheNextScene) {
  TestWorld w;
  w.sceneTexts({{"cadena", textoEscena(cadena(R"("count": 4, "numero": 2)"), "[0, 0]", "cadena")}});
  w.entra({R"({"id": "d", "behaviours": [{"class": "Des_Bol", "fields": {"este": "#d", "este2": "#d", "numero": 2}}]})",
           R"({"id": "bff", "tag": "BFF"})"});
  w.frames(1, kCuadro);
  w.host.dispatchTrigger(w.obj("d"), w.obj("bff"));
  EXPECT_TRUE(w.guardado().reinicio2);
  w.host.scenes().load("cadena");
  // The load happens at the end of the first frame; the second is the first one the chain runs,
  // and there it serves the flag.
  w.frames(2, kCuadro);
  EXPECT_EQ(w.comp<Ac_BF>("ac").count, 0);
  EXPECT_TRUE(w.shown("c0"));
  EXPECT_FALSE(w.guardado().reinicio2);
}

// Group 1 runs in the first frame and uses blocks 4, 5, 6 and 8, which a list of three lacks. With
// two balls the first entry shows c1, and the second asks for the missing entry 2.
TEST(Listas, AListShorterThanTheIndicesUsedIsReportedNotACrash) {
  struct Caso {
    const char* nombre;
    std::vector<std::string> objetos;
    const char* error;
  } casos[] = {
      {"three blocks", {R"({"id": "x", "behaviours": [{"class": "Bloques", "fields": {"Block": )" + lista("k", 3) + "}}]}",
                        marca("k0", 0), marca("k1", 0), marca("k2", 0)},
       "Bloques on 'x': list of 3 objects has no entry 5"},
      {"two balls", {R"({"id": "x", "behaviours": [{"class": "Ac_BF", "fields": {"Ball": )" + lista("c", 2) +
                         R"(, "Des": "#des"}}]})",
                     marca("c0", 0), marca("c1", 0), marca("des", 0), R"({"id": "bf", "tag": "BF"})"},
       "Ac_BF on 'x': list of 2 objects has no entry 2"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    TestWorld w;
    w.entra(c.objetos);
    w.frames(1, kCuadro);
    // Only the ball case has an object bf; the lookup lets the block case pass through the same
    // loop without a contact.
    for (int i = 0; i < 3; ++i)
      if (w.find("bf")) w.host.dispatchTrigger(w.obj("x"), w.obj("bf"));
    w.frames(1, kCuadro);
    EXPECT_TRUE(w.host.log().contains(host::LogLevel::Error, c.error));
  }
}

// --- checabolas -----------------------------------------------------------------------------------

TEST(checabolas, AnEnemyContactCostsALifeOrStartsOverFromWN1) {
  struct Caso {
    const char* tag;
    int vidas;
    const char* escena;
    int vidasDespues;
    bool reinicia;
  } casos[] = {
      {"Enemigo", 3, "nivel", 2, false},
      {"Enemigo", 1, "nivel", 0, false},
      {"Enemigo", 0, "WN1", 5, true},
      {"Player", 0, "test", 0, false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.tag) + " with " + std::to_string(c.vidas) + " lives");
    TestWorld w;
    w.escenas({"nivel", "WN1"});
    // The spheres are 0.6 apart with radii adding up to 1, so they overlap as soon as the hidden
    // object is shown.
    w.entra({R"({"id": "cb", "collider3d": {"sphere": 0.5},
                 "behaviours": [{"class": "checabolas", "fields": {"Nivel": "nivel"}}]})",
             std::string(R"({"id": "en", "shown": false, "position": [0.6, 0], "collider3d": {"sphere": 0.5}, "tag": ")") +
                 c.tag + R"("})"});
    Heredable& h = w.estado();
    // Every field the restart resets gets a value different from its reset one, so that both a
    // missed reset and an unwanted one show up.
    h.vidas = c.vidas;
    h.clock = 7;
    for (bool* f : {&h.clock1, &h.clock2, &h.clock3, &h.clock4, &h.clock5, &h.clock6}) *f = true;
    h.poss = 4;
    h.act = false;
    h.act2 = true;
    h.Guardar();
    w.frames(1, kCuadro);
    w.obj("en").show();
    w.frames(1, kCuadro);
    EXPECT_EQ(w.host.scenes().current(), c.escena);
    // What "WN1" starts from is on disk already.
    const DatosAGuardar d = w.guardado();
    EXPECT_EQ(d.vidas, c.vidasDespues);
    EXPECT_EQ(d.clock, c.reinicia ? 0 : 7);
    EXPECT_EQ((std::array<bool, 4>{d.clock1, d.clock2, d.clock3, d.clock4}), (std::array<bool, 4>{!c.reinicia, !c.reinicia, !c.reinicia, !c.reinicia}));
    // The restart clears clock1 to clock4 only; these two keep their value in every row.
    EXPECT_TRUE(d.clock5 && d.clock6);
    EXPECT_EQ(d.poss, c.reinicia ? 0 : 4);
    EXPECT_EQ(d.act, c.reinicia);
    EXPECT_EQ(d.act2, !c.reinicia);
    EXPECT_EQ(h.vidas, c.vidasDespues);
  }
}

TEST(checabolas, CargaNivelLoadsTheNamedScene) {
  TestWorld w;
  w.escenas({"nivel"});
  w.entra({R"({"id": "cb", "behaviours": [{"class": "checabolas", "fields": {"Nivel": "nivel"}}]})"});
  // The call only requests the load; the current scene is checked after the frame that carries it
  // out.
  w.comp<checabolas>("cb").CargaNivel("nivel");
  w.frames(1, kCuadro);
  EXPECT_EQ(w.host.scenes().current(), "nivel");
}

}  // namespace
