// The whole road of a run without lives: main menu, first level, continue screen, rewarded videos
// and the game over, through plain versions of the real scenes and an input script.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "host/headless/headless_platform.h"
#include "host/input/input_script.h"
#include "support/files.h"
#include "ui/pantallas.h"

namespace {

using testsupport::readFile;
using testsupport::TestWorld;

TEST(ContinueFlow, TwoRewardedContinuesThenTheGameOver) {
  const std::string datos = std::string(LLAVERO_TEST_DATA) + "/ui/";
  TestWorld w;
  std::map<std::string, std::string> escenas;
  for (const char* n : {"inicio", "RLogonim1", "continue", "count"}) {
    std::string archivo = n == std::string("RLogonim1") ? "rlogonim1" : n;
    escenas[n] = readFile(datos + "continue_flow/" + archivo + ".json");
  }
  w.sceneTexts(escenas);
  ASSERT_TRUE(w.host.loadNow("inicio"));

  std::vector<host::ScriptEvent> eventos;
  host::ScriptError error;
  ASSERT_TRUE(host::parseScript(readFile(datos + "continue_flow.txt"), eventos, error))
      << "line " << error.line << ": " << error.message;
  host::headless::ScriptedPlay runner(w.host, eventos);
  EXPECT_TRUE(runner.runScript(1.0f / 60)) << runner.failure();
  for (auto& l : w.host.log().lines()) EXPECT_NE(l.level, host::LogLevel::Error) << l.text;
  EXPECT_TRUE(w.host.log().contains(host::LogLevel::Warning, "Video was skipped - Do NOT reward the player"));

  // The resets were on disk when "count" loaded.
  std::string bytes, why;
  DatosAGuardar d;
  ASSERT_EQ(state::readSaveFile(w.dir.path() + "/datos.dat", bytes, why), state::ReadResult::Ok) << why;
  ASSERT_TRUE(state::decode(bytes, d, &why)) << why;
  EXPECT_EQ(d.puntuacion1, 1);
  EXPECT_EQ(d.vidas, 5);
  EXPECT_EQ(d.video, 0);
  EXPECT_EQ(d.clock, 0);
  EXPECT_EQ(d.poss, 0);
  EXPECT_TRUE(d.act);
  EXPECT_EQ(d.Gnivel, "RLogonim1");
}

}  // namespace
