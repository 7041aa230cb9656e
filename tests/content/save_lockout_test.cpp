// Saves that must never lock the player out, each played by an input script from a seeded save file:
// a level name this version lacks, a checkpoint no level gives, a chapter-one pause after a chapter-two
// one, hits that come close together in the ball set piece, keys that arrive while a door's notice shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "shipped_game.h"
#include "state/datos_a_guardar.h"
#include "state/nrbf.h"

namespace {

using testsupport::ShippedGame;

namespace fs = std::filesystem;

struct LockoutCase {
  const char* script;
  const char* startScene;
  std::function<void(DatosAGuardar&)> seed;
  int warnings;  // logged by the whole run
};

void PrintTo(const LockoutCase& c, std::ostream* os) { *os << c.script; }

const LockoutCase kCases[] = {
    {"saved_level_unknown.txt", "inicio", [](DatosAGuardar& d) { d.Gnivel = "NivelDeOtraVersion"; }, 1},
    {"saved_level_unknown_chapter_two.txt", "inicio",
     [](DatosAGuardar& d) {
       d.Gnivel = std::string(400, 'x');
       d.C2 = d.T1 = d.T2 = true;
       d.p2 = false;
     },
     1},
    {"checkpoint_out_of_range.txt", "chapter2",
     [](DatosAGuardar& d) {
       d.punto = 9;
       d.C2 = true;
     },
     1},
    {"chapter_one_pause_after_chapter_two.txt", "inicio",
     [](DatosAGuardar& d) {
       d.T1 = d.T2 = d.C2 = true;
       d.p2 = false;
       d.Gnivel = "N2.1";
     },
     0},
    {"three_ball_hits.txt", "Bolas1", [](DatosAGuardar& d) { d.Gnivel = "Bolas1"; }, 0},
    {"door_notice_then_keys.txt", "WN1",
     [](DatosAGuardar& d) {
       d.Gnivel = "WN1";
       d.clock = 1;
     },
     0},
};

class SaveLockout : public ::testing::TestWithParam<LockoutCase> {};

TEST_P(SaveLockout, ScriptFromTheSeededSaveMovesOn) {
  const LockoutCase& c = GetParam();
  ShippedGame game(fs::path(LLAVERO_TEST_DATA) / "content" / "lockout");
  DatosAGuardar seeded;
  c.seed(seeded);
  std::ofstream(fs::path(game.dir.path()) / "datos.dat", std::ios::binary) << state::encode(seeded);
  ASSERT_TRUE(game.host->loadNow(c.startScene));
  EXPECT_EQ(game.play(c.script), "");
  const auto& lines = game.host->log().lines();
  for (auto& l : lines) EXPECT_NE(l.level, host::LogLevel::Error) << l.text;
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](auto& l) { return l.level == host::LogLevel::Warning; }),
            c.warnings);
  for (auto& l : lines) EXPECT_LT(l.text.size(), 300u) << "a name from the save is cut in the log";
}

INSTANTIATE_TEST_SUITE_P(Seeded, SaveLockout, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<LockoutCase>& info) {
                           std::string n = fs::path(info.param.script).stem().string();
                           std::replace(n.begin(), n.end(), '.', '_');
                           return n;
                         });

}  // namespace
