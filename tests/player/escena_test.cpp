// The player's test level driven by its input script through the headless command line.
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "support/files.h"
#include "support/test_host.h"

namespace {

using testsupport::readFile;

// Runs the built program as a separate process through the shell, so the command line, the real
// assets and the input script are tested together. Its output and its data go to a temporary
// directory.
TEST(EscenaJugador, WalkJumpTakeTheKeyDieAndStartAgain) {
  testsupport::TempDir datos;
  const std::string salida = datos.path() + "/salida.txt";
  // Single quotes keep each path whole for the shell if it contains spaces.
  const std::string orden = std::string("'") + LLAVERO_EXE + "' --headless --scene test_player --assets '" +
                            LLAVERO_SOURCE_ASSETS + "' --script '" + LLAVERO_TEST_DATA +
                            "/player/walk_jump_die.txt' --data-dir '" + datos.path() + "' >'" + salida + "' 2>&1";
  int estado = std::system(orden.c_str());
  // std::system returns a wait status; WEXITSTATUS is meaningful only after a normal exit, so that
  // is asserted first.
  ASSERT_TRUE(WIFEXITED(estado)) << readFile(salida);
  EXPECT_EQ(WEXITSTATUS(estado), 0) << readFile(salida);
}

}  // namespace
