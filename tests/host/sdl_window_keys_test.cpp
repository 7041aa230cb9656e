// A window's own key events reach the game through the run's router, as a script's keys do: Escape
// pauses a level and resumes it, and a session recorded in the window replays headless to the same
// game state and the same save.
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <map>
#include <sstream>

#include "app/cli.h"
#include "host/input/input_recorder.h"
#include "host/loader/scene_inspect.h"
#include "host/sdl/game_run.h"
#include "host/sdl/shell.h"
#include "support/files.h"
#include "support/test_host.h"
#include "ui/pausa.h"

namespace {

namespace fs = std::filesystem;

/// A window whose loop pushes SDL key events before chosen frames, as a player's keyboard does, and
/// ends after its last frame.
class TypingShell : public host::sdl::Shell {
 public:
  TypingShell(std::map<int, std::pair<SDL_Keycode, bool>> keys, int frames) : keys_(std::move(keys)), frames_(frames) {}
  VideoTextures startVideo(host::Host&, SDL_Renderer*, const std::string&, host::Log&) override { return {}; }
  bool pacedFrames() const override { return true; }
  host::WriterPolicy writerPolicy() const override { return host::WriterPolicy::Inline; }
  std::optional<host::ExitCode> loop(Frame frame) override {
    for (int i = 0; i < frames_; ++i) {
      if (auto k = keys_.find(i); k != keys_.end()) {
        SDL_Event e{};
        e.type = k->second.second ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = k->second.first;
        e.key.keysym.scancode = SDL_GetScancodeFromKey(k->second.first);
        SDL_PushEvent(&e);
      }
      if (std::optional<host::ExitCode> code = frame()) return code;
    }
    return host::ExitCode::ok;
  }

 private:
  std::map<int, std::pair<SDL_Keycode, bool>> keys_;
  int frames_;
};

TEST(WindowKeys, EscapePausesThroughTheRouterAndTheRecordingReplaysHeadlessToTheSameSave) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  pausa::jp = false;
  testsupport::TempDir dir;
  const fs::path root = dir.path();
  fs::create_directories(root / "window");
  fs::create_directories(root / "replayed");
  const std::string recording = (root / "session.txt").string();
  std::string windowState;
  {
    testsupport::ShippedHost game((root / "window").string());
    ASSERT_TRUE(game.errors.empty()) << game.errors.front();
    host::InputRecorder recorder(recording, "WN1");
    host::RunOptions options;
    options.startScene = "WN1";
    options.dataDir = (root / "window").string();
    options.fixedFrames = true;
    options.recorder = &recorder;
    // Walk a little, pause, resume, walk again and pause: the session ends paused.
    TypingShell shell({{10, {SDLK_d, true}},
                       {40, {SDLK_d, false}},
                       {60, {SDLK_ESCAPE, true}},
                       {61, {SDLK_ESCAPE, false}},
                       {90, {SDLK_ESCAPE, true}},
                       {92, {SDLK_ESCAPE, false}},
                       {100, {SDLK_d, true}},
                       {130, {SDLK_d, false}},
                       {150, {SDLK_ESCAPE, true}},
                       {151, {SDLK_ESCAPE, false}}},
                      180);
    ASSERT_EQ(host::sdl::runGame(game.host, game.assets, options, shell), host::ExitCode::ok);
    std::string error;
    ASSERT_TRUE(recorder.finish(error)) << error;
    EXPECT_TRUE(game.host.find("pause.panel")->shown());
    EXPECT_EQ(game.host.time().timeScale(), 0);
    windowState = host::stateJson(game.host);
  }
  // The keys are recorded, not the presses they made: a replay's Escape presses again.
  const std::string text = testsupport::readFile(recording);
  EXPECT_NE(text.find(" press Escape\n"), std::string::npos) << text;
  EXPECT_EQ(text.find("pause.boton"), std::string::npos) << text;

  pausa::jp = false;
  std::ostringstream out, err;
  ASSERT_EQ(runCli({"--headless", "--scene", "WN1", "--script", recording, "--data-dir", (root / "replayed").string(),
                    "--dump-state"},
                   out, err),
            0)
      << err.str() << "\n" << text;
  EXPECT_EQ(out.str(), windowState + "\n");
  const std::string save = testsupport::readFile(root / "window" / "datos.dat");
  EXPECT_FALSE(save.empty());
  EXPECT_EQ(testsupport::readFile(root / "replayed" / "datos.dat"), save);
}

}  // namespace
