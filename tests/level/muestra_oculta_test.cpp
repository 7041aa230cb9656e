/*
 * Checks triggers that show and hide objects when touched, and a behaviour that hides the arrows
 * when fuerza is zero. The table kCasos describes one touch per row on a level with objects a, b
 * and c and a trigger t, which escena() builds. One test applies each row's own tag, another sends
 * wrong tags to the same rows and expects no change. The remaining tests cover repeated touches
 * and the arrows, with levels of their own.
 */
#include <map>
#include <string>
#include <vector>

#include "objetos.h"

namespace {

using testsupport::con;
using testsupport::junta;
using testsupport::objeto;
using testsupport::TestWorld;

// One row: a trigger, its starting level and what a single touch must leave behind.
struct CasoDisparo {
  const char* nombre;
  const char* clase;
  std::string campos;           // fields of the trigger, naming objects a, b and c
  // Read in two ways: escena() uses it to place the objects, and the wrong-tag test to know the
  // state that must remain.
  std::vector<std::string> ocultos;  // of a, b, c: hidden at the start
  const char* tag;
  // Ids left out are not checked, so a row need not mention objects its trigger doesn't use.
  std::map<std::string, bool> despues;  // shown after the entry
};

// a, b and c start shown unless listed; the trigger object is "t".
const std::vector<CasoDisparo> kCasos = {
    {"Desaparece hides des", "Desaparece", R"("des":"#a")", {}, "Player", {{"a", false}}},
    {"desaparece_Doble hides two and shows one", "desaparece_Doble", R"("desa1":"#a","desa2":"#b","aparece":"#c")",
     {"c"}, "Player", {{"a", false}, {"b", false}, {"c", true}}},
    {"desaparece_Doble with desa2 as aparece leaves it hidden", "desaparece_Doble",
     R"("desa1":"#a","desa2":"#b","aparece":"#b")", {}, "Player", {{"a", false}, {"b", false}}},
    {"aparec_sencillo by the player", "aparec_sencillo", R"("aparece":"#a","desaparece":"#b")", {"a"}, "Player",
     {{"a", true}, {"b", false}}},
    {"aparec_sencillo by a floor", "aparec_sencillo", R"("aparece":"#a","desaparece":"#b")", {"a"}, "piso",
     {{"a", true}, {"b", false}}},
    {"aparec_sencillo with one object in both fields shows it", "aparec_sencillo",
     R"("aparece":"#a","desaparece":"#a")", {"a"}, "Player", {{"a", true}}},
    {"aparece_doble shows one and hides two", "aparece_doble", R"("aparece":"#a","desaparece":"#b","desaparece2":"#c")",
     {"a"}, "Player", {{"a", true}, {"b", false}, {"c", false}}},
    {"aparece_doble with desaparece2 as aparece leaves it shown", "aparece_doble",
     R"("aparece":"#a","desaparece":"#b","desaparece2":"#a")", {"a"}, "Player", {{"a", true}, {"b", false}}},
    {"Apare_Doble shows two and hides one", "Apare_Doble", R"("Aparece1":"#a","Aparece2":"#b","Desaparece":"#c")",
     {"a", "b"}, "Player", {{"a", true}, {"b", true}, {"c", false}}},
    {"Apare_Doble with Aparece2 as Desaparece leaves it hidden", "Apare_Doble",
     R"("Aparece1":"#a","Aparece2":"#b","Desaparece":"#b")", {"a", "b"}, "Player", {{"a", true}, {"b", false}}},
    {"apareceM2 shows aparece2", "apareceM2", R"("aparece2":"#a")", {"a"}, "Player", {{"a", true}}},
};

// All three objects are always created, even when the fields name fewer, so the wrong-tag test can
// ask for each of them. The trigger itself starts shown.
std::string escena(const CasoDisparo& c) {
  auto visible = [&](const std::string& id) {
    for (auto& h : c.ocultos)
      if (h == id) return false;
    return true;
  };
  return junta({objeto("a", visible("a")), objeto("b", visible("b")), objeto("c", visible("c")), con("t", c.clase, c.campos)});
}

// Rows with one object in two fields reveal the order of the steps. In desaparece_Doble, b is both
// desa2 and aparece and ends hidden, so that hiding comes after the showing; in aparec_sencillo
// the object ends shown, so showing comes last. Swapping steps would break these rows while the
// plain ones still passed.
TEST(ShowHideTriggers, EachEntryRunsItsStepsInOrderAndTheLastStepWins) {
  for (const auto& c : kCasos) {
    SCOPED_TRACE(c.nombre);
    TestWorld w;
    w.entra({escena(c)});
    w.frames(1);
    w.toca("t", c.tag);
    for (auto& [id, shown] : c.despues) EXPECT_EQ(w.shown(id), shown) << id;
    EXPECT_FALSE(w.hayGuardado());
  }
}

// Each pair of row and tag gets a fresh world, so a change made by one tag can't hide behind
// another.
TEST(ShowHideTriggers, OnlyTheExactTagsFire) {
  // "piso" fires only aparec_sencillo; a tag differing in case, or any other tag, fires nothing.
  for (const auto& c : kCasos) {
    for (const char* tag : {"piso", "player", "PLAYER", "Piso", "Enemigo", ""}) {
      // For this class the floor is a valid tag, already covered by its own row in the table.
      if (std::string(c.clase) == "aparec_sencillo" && std::string(tag) == "piso") continue;
      SCOPED_TRACE(std::string(c.nombre) + " / tag '" + tag + "'");
      TestWorld w;
      w.entra({escena(c)});
      w.frames(1);
      w.toca("t", tag);
      for (const char* id : {"a", "b", "c"}) {
        // Starts as shown and turns false if the id is listed in ocultos, which gives the
        // placement before the touch.
        bool antes = true;
        for (auto& h : c.ocultos) antes = antes && h != id;
        EXPECT_EQ(w.shown(id), antes) << id;
      }
    }
  }
}

// The touch shows a and b and hides t, the trigger's own object.
TEST(ShowHideTriggers, ATriggerThatHidesItsOwnObjectFiresOnce) {
  TestWorld w;
  w.entra({objeto("a", false), objeto("b", false),
           con("t", "Apare_Doble", R"("Aparece1":"#a","Aparece2":"#b","Desaparece":"#t")")});
  w.frames(1);
  w.toca("t", "Player");
  EXPECT_TRUE(w.shown("a"));
  EXPECT_TRUE(w.shown("b"));
  EXPECT_FALSE(w.shown("t"));
  // Hidden by hand so that a second firing would be visible: a must stay hidden because t, now
  // hidden, no longer reacts.
  w.obj("a").hide();
  w.toca("t", "Player");
  w.frames(1);
  EXPECT_FALSE(w.shown("a"));
}

// The trigger keeps no memory of having fired: once the object is shown again by hand, the next
// touch hides it again.
TEST(ShowHideTriggers, ASecondPassOnlyShowsWhatChangedMeanwhile) {
  TestWorld w;
  w.entra({objeto("a"), con("t", "Desaparece", R"("des":"#a")")});
  w.frames(1);
  w.toca("t", "Player");
  w.obj("a").show();
  w.toca("t", "Player");
  EXPECT_FALSE(w.shown("a"));
}

// Only fuerza decides: 0 hides the arrows in the first frame even at time scale 0, while 1 and 3
// leave them as placed.
TEST(DESTprim, HidesTheArrowsWheneverThePowerIsEmptyAndNeverShowsThem) {
  struct Caso {
    int fuerza;
    float escala;
    bool flechas;
  };
  for (const Caso c : {Caso{0, 1, false}, Caso{0, 0, false}, Caso{1, 1, true}, Caso{3, 0, true}}) {
    SCOPED_TRACE("fuerza " + std::to_string(c.fuerza) + ", time scale " + std::to_string(c.escala));
    TestWorld w;
    w.entra({objeto("flechas"), con("d", "DESTprim", R"("desFlechas":"#flechas")")});
    w.estado().fuerza = c.fuerza;
    w.host.time().setTimeScale(c.escala);
    w.frames(1);
    EXPECT_EQ(w.shown("flechas"), c.flechas);
  }
}

// The level starts without power, so the first frame hides the arrows. The touch on f raises
// fuerza to 1, and three more frames must not show them again.
TEST(DESTprim, APickupAfterTheArrowsWentDoesNotBringThemBack) {
  TestWorld w;
  w.entra(
      {objeto("flechas"), con("d", "DESTprim", R"("desFlechas":"#flechas")"), con("f", "Fuerza", R"("Este":"#f")")});
  w.frames(1);
  // Stops the test here if the arrows are still shown, since the later check would then say
  // nothing about their return.
  ASSERT_FALSE(w.shown("flechas"));
  w.toca("f", "Player");
  w.frames(3);
  EXPECT_EQ(w.estado().fuerza, 1);
  EXPECT_FALSE(w.shown("flechas"));
}

}  // namespace
