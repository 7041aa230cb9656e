// The shipped test scene with one of each mover runs headless, with every mover on the move.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "enemies/arana_cae.h"
#include "enemies/placa.h"
#include "escena.h"
#include "host/loader/scene_file.h"

namespace {

using testsupport::kCuadro;
using testsupport::TestWorld;

struct Recorrido {
  host::Vec3 inicio;
  float mayor = 0;  // largest distance from the start seen
};

TEST(EscenaDePrueba, EveryMoverMovesAndTheRiderStaysOnItsPlatform) {
  TestWorld w;
  std::vector<std::string> errores;
  w.assets = host::Assets::open(LLAVERO_SOURCE_ASSETS, errores);
  ASSERT_TRUE(w.assets.scenes.count("test_enemies"));
  auto escena = host::loadSceneFile(w.host, w.assets, w.assets.scenes.at("test_enemies"), errores);
  for (const std::string& e : errores)
    if (e.find("test_enemies") != std::string::npos) ADD_FAILURE() << e;
  ASSERT_TRUE(escena);
  w.host.enter(std::move(escena));

  const char* moviles[] = {"monstruo", "arana", "placa", "plataforma", "cae", "pendulo",
                           "perseguidor", "vehiculo", "seguidor", "bola", "jinete"};
  std::map<std::string, Recorrido> vistos;
  for (const char* id : moviles) vistos[id].inicio = w.obj(id).position();
  for (int i = 0; i < 16 * 10; ++i) {
    w.frames(1, kCuadro);
    for (auto& [id, r] : vistos) r.mayor = std::max(r.mayor, host::vec::distance(w.obj(id).position(), r.inicio));
  }
  for (auto& [id, r] : vistos) EXPECT_GT(r.mayor, 0.5f) << id;
  w.sinErrores();

  EXPECT_EQ(w.obj("jinete").parent(), &w.obj("plataforma"));
  EXPECT_NEAR(w.y("jinete") - w.y("plataforma"), 0.75f, 0.05f);
  // The spider dropped once; the plate halted at its far point after three legs.
  EXPECT_EQ(w.comp<arañacae>("arana").cont, 1);
  EXPECT_EQ(w.comp<placa>("placa").cont, 3);
  EXPECT_NEAR(w.y("placa"), 3, 0.1f);
}

}  // namespace
