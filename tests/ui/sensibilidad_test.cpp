// The options screen's sensitivity slider and label.
#include <gtest/gtest.h>

#include "pantallas.h"

namespace {

using testsupport::TestWorld;

// The slider is declared with a range of 0 to 1, so the 0 to 100 that the tests expect has to come
// from the behaviour's start. Its change event is bound to OnvalueChanged, which closes the loop
// from slider to stored sensitivity.
const char* kOpciones = R"(
  { "id": "etiqueta", "ui": { "text": { "text": "" } } },
  { "id": "intan", "ui": { "slider": { "min": 0, "max": 1, "value": 0,
      "onValueChanged": [ { "target": "#opciones", "class": "sensibilidad", "op": "OnvalueChanged" } ] } } },
  { "id": "opciones", "behaviours": [ { "class": "sensibilidad", "fields": { "texto": "#etiqueta", "intan": "#intan" } } ] })";

struct Opciones : ::testing::Test {
  TestWorld w;
  Opciones() { w.conEstadoAparte(); }
  host::UiSlider& slider() { return w.find("intan")->ui()->slider; }
  // Moves the slider through the UI event queue, as player input would, and runs a frame so that
  // the event is handled before the caller checks anything.
  void mueve(float v) {
    w.host.queueUi({host::UiEvent::Kind::SetSlider, host::ObjectRef(w.find("intan")), v});
    w.frames(1);
  }
};

TEST_F(Opciones, StartSetsTheSliderUpOnTheSensitivity) {
  w.estado().VelV = 60;
  w.pantalla(kOpciones, "options");
  w.frames(1);
  EXPECT_EQ(slider().min, 0);
  EXPECT_EQ(slider().max, 100);
  EXPECT_TRUE(slider().wholeNumbers);
  EXPECT_EQ(slider().value, 60);
  // Start changes the range and the value of a slider that reports its changes, so this makes sure
  // that no value from halfway through the set-up is stored over the 60.
  EXPECT_EQ(w.estado().VelV, 60);
  EXPECT_EQ(w.texto("etiqueta"), "60");
}

TEST_F(Opciones, MovingTheSliderStoresWholeValuesFromZeroToAHundred) {
  struct Caso {
    float a, VelV;
    const char* texto;
  };
  w.pantalla(kOpciones, "options");
  w.frames(1);
  // Values are rounded and limited: 42.6 is stored as 43, 150 as 100 and -5 as 0.
  for (Caso c : {Caso{80, 80, "80"}, Caso{42.6f, 43, "43"}, Caso{150, 100, "100"}, Caso{-5, 0, "0"}, Caso{0, 0, "0"}}) {
    SCOPED_TRACE(c.a);
    // After the -5 row the slider already rests on 0, so the last row would bring no change
    // without this detour to 80.
    mueve(80 == c.a ? 79 : 80);  // from somewhere else, so the change is seen
    mueve(c.a);
    EXPECT_EQ(w.estado().VelV, c.VelV);
    EXPECT_EQ(w.guardado().velV, c.VelV);
    w.frames(1);
    EXPECT_EQ(w.texto("etiqueta"), c.texto);
  }
}

TEST_F(Opciones, ZeroIsReplacedByTheDefaultOnTheMainMenu) {
  w.pantalla(kOpciones, "options");
  w.frames(1);
  mueve(0);
  // Zero is a legal setting on this screen and is saved as such. The main menu is what turns it
  // into 35, in the state and in the save.
  EXPECT_EQ(w.guardado().velV, 0);
  w.pantalla(R"({ "id": "menu", "behaviours": [ { "class": "iniciocontrolador" } ] })", "inicio");
  w.frames(1);
  EXPECT_EQ(w.estado().VelV, 35);
  EXPECT_EQ(w.guardado().velV, 35);
}

TEST_F(Opciones, ResetFromEightyStoresAndShowsTheDefault) {
  w.pantalla(kOpciones, "options");
  w.frames(1);
  mueve(80);
  EXPECT_EQ(w.texto("etiqueta"), "80");
  // No frame follows the call before the checks, so the state, the save and the slider must all
  // hold 35 at once, while the label still shows the old 80.
  w.llama("opciones", "sensibilidad", "restard");
  EXPECT_EQ(w.estado().VelV, 35);
  EXPECT_EQ(w.guardado().velV, 35);
  EXPECT_EQ(slider().value, 35);
  EXPECT_EQ(w.texto("etiqueta"), "80");  // the label follows on the next frame
  w.frames(1);
  EXPECT_EQ(w.texto("etiqueta"), "35");
}

}  // namespace
