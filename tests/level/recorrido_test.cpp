// A small level played from a committed input script: keys, a key's camera-switch scene, a door, a
// checkpoint and an exit into a second level, then back again.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "host/headless/headless_platform.h"
#include "host/input/input_script.h"
#include "host/loader/content_check.h"
#include "host/loader/scene_file.h"
#include "support/files.h"
#include "support/test_host.h"

namespace {

const std::filesystem::path kDatos = std::filesystem::path(LLAVERO_TEST_DATA) / "level";

using testsupport::readFile;

TEST(LevelRun, KeysDoorStorySceneCheckpointAndExitStayDoneWhenTheLevelComesBack) {
  testsupport::TestWorld w;
  std::vector<std::string> problemas;
  host::Assets assets = host::Assets::open(kDatos.string(), problemas);
  for (const auto& e : host::checkContent(w.registry, assets)) problemas.push_back(e);
  for (const auto& e : problemas) ADD_FAILURE() << e;
  ASSERT_TRUE(problemas.empty());
  host::useAssets(w.host, assets);
  ASSERT_TRUE(w.host.loadNow("nivel_llaves"));

  std::vector<host::ScriptEvent> eventos;
  host::ScriptError error{};
  ASSERT_TRUE(host::parseScript(readFile(kDatos / "recorrido.txt"), eventos, error))
      << "line " << error.line << ": " << error.message;
  host::headless::ScriptedPlay runner(w.host, eventos);
  EXPECT_TRUE(runner.runScript(1.0f / 60.0f)) << runner.failure();
  for (const auto& l : w.host.log().lines())
    EXPECT_NE(l.level, host::LogLevel::Error) << l.text;
}

}  // namespace
