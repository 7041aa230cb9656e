/*
 * Compares the class registry with a table of the names, fields and scene-loading operation that
 * level files rely on. The first test walks kClases and looks up each class, its fields and
 * CargaNivel; the second checks the types of the fields that carry scene names. A field added to
 * or renamed in a listed class has to be changed in the table too, or the first test fails.
 */
#include <string>
#include <vector>

#include "objetos.h"

namespace {

using testsupport::TestWorld;

struct Clase {
  const char* nombre;
  std::vector<const char*> campos;
  // Whether the class must offer the CargaNivel operation; rows that leave it out expect it to be
  // absent.
  bool cargaNivel = false;
};

// Every field a level may set, by the names the levels use.
const std::vector<Clase> kClases = {
    {"Desaparece", {"des"}},
    {"desaparece_Doble", {"desa1", "desa2", "aparece"}},
    {"aparec_sencillo", {"aparece", "desaparece"}},
    {"aparece_doble", {"aparece", "desaparece", "desaparece2"}},
    {"Apare_Doble", {"Aparece1", "Aparece2", "Desaparece"}},
    {"apareceM2", {"aparece2"}},
    {"DESTprim", {"desFlechas"}},
    {"llaves", {"llave", "lla", "des1", "des2"}},
    {"Fuerza", {"Este"}},
    {"V_Punto", {"nivel", "fuego", "este", "main", "camfuego", "pig"}},
    {"ContadorPn", {"des", "sum"}},
    {"cambioN", {"Nivel", "Nivel1"}, true},
    {"carga", {"Nivel", "leer"}, true},
    {"Pcarga", {"leer"}, true},
    {"Fecha", {"Nivel", "t"}, true},
    {"Fecha2", {"Nivel", "t"}, true},
    {"voltea", {"camara1", "camara2", "personaje1", "personaje2", "este", "ojos", "pp"}},
    {"volteaarriba", {"camara1", "camara2", "personaje1", "personaje2", "este", "picos", "pasos"}},
    {"A_animacion", {"camara1", "camara2", "personaje1", "personaje2", "este", "esteotro", "pasos", "ambiente", "llave"}},
    {"ACRI", {"cri", "camara", "camara2", "personaje", "este", "pasos", "musica2", "musica1", "t"}},
    {"abre1", {"puerta", "este", "anuncio", "act", "num"}},
    {"abrep2", {"aparece1", "camara1", "camara2", "vidap", "p"}},
    {"apreceLVL", {"aparece1", "aparece2", "aparece3", "aparece4", "camara1", "camara2"}},
    {"apareceparte2", {"aparece1", "aparece2", "aparece3", "aparece4", "explosion", "camara1", "camara2", "desaparece"}},
    {"inicio", {"anima", "este", "mounstro", "camara", "main", "aparece22", "controlador", "fog", "act", "t"}},
    {"aparece_o", {"ojo1", "ojo2", "tre", "per", "pata", "check"}},
    {"quitaGli", {"quita", "este", "camra1", "camara2", "read", "tiempo"}},
    {"Control_explo", {"explosion"}},
    {"explosion", {"explo", "mounstro"}},
    {"tocaenemigo", {"desaparece", "explosion"}},
    {"muereM", {"este"}},
    {"prende_fuego", {"fuego1", "fuego2", "fuego3", "fuego4", "fuego5", "fuego6", "part1", "part2"}},
    {"pasos", {"camina"}},
    {"controlexplo", {}},
};

TEST(LevelClasses, AreRegisteredWithTheirFieldsAndSceneLoading) {
  TestWorld w;
  for (const auto& c : kClases) {
    SCOPED_TRACE(c.nombre);
    const host::ClassInfo* info = w.registry.find(c.nombre);
    // Stops the whole test at the first unregistered class, since the lines below dereference
    // info.
    ASSERT_NE(info, nullptr);
    for (const char* f : c.campos) EXPECT_NE(info->field(f), nullptr) << f;
    // With every listed name found, an equal count means the class has no field missing from the
    // table. For controlexplo the list is empty, so it must have none.
    EXPECT_EQ(info->fields.size(), c.campos.size());
    EXPECT_EQ(info->op("CargaNivel") != nullptr, c.cargaNivel);
  }
}

TEST(LevelClasses, SceneNamesAreCheckedWhereTheLevelsGiveThem) {
  TestWorld w;
  for (const char* clase : {"cambioN", "carga", "Fecha", "Fecha2"})
    EXPECT_EQ(w.registry.get(clase).field("Nivel")->type, host::FieldType::SceneName) << clase;
  // Nivel1 is plain text, so it does not carry the scene-name type that Nivel has in the same
  // class.
  EXPECT_EQ(w.registry.get("cambioN").field("Nivel1")->type, host::FieldType::String);
}

}  // namespace
