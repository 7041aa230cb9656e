// A pad plugged into the window drives the main menu through SDL's game-controller layer and the
// run's router alone: the left stick moves the focus, the south button presses; the ring goes with
// the keys when the game is sent away.
#include <gtest/gtest.h>

#include <SDL.h>

#include <functional>
#include <map>

#include "host/input/menu_focus.h"
#include "host/scene_object.h"
#include "host/sdl/game_run.h"
#include "host/sdl/shell.h"
#include "support/files.h"
#include "support/test_host.h"

namespace {

/// A window with a virtual pad: before chosen frames it moves the pad's sticks and buttons, and
/// after each frame it notes where the menu's focus is.
class PadShell : public host::sdl::Shell {
 public:
  using Step = std::function<void(SDL_Joystick*)>;
  PadShell(std::map<int, Step> steps, int frames) : steps_(std::move(steps)), frames_(frames) {}
  ~PadShell() override {
    if (pad_) SDL_JoystickClose(pad_);
    if (index_ >= 0) SDL_JoystickDetachVirtual(index_);
  }
  VideoTextures startVideo(host::Host&, SDL_Renderer*, const std::string&, host::Log&) override { return {}; }
  bool pacedFrames() const override { return true; }
  host::WriterPolicy writerPolicy() const override { return host::WriterPolicy::Inline; }
  void drawn(host::Host&, const std::vector<host::SceneObject*>&, const host::Canvas&,
             const host::MenuFocus& menu) override {
    focus.push_back(menu.focused() ? menu.focused()->name() : "");
    ring.push_back(menu.ringShown());
  }
  std::optional<host::ExitCode> loop(Frame frame) override {
    index_ = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                       SDL_CONTROLLER_BUTTON_MAX, 0);
    pad_ = index_ >= 0 ? SDL_JoystickOpen(index_) : nullptr;
    if (!pad_) return host::ExitCode::failed;
    for (int i = 0; i < frames_; ++i) {
      if (auto s = steps_.find(i); s != steps_.end()) s->second(pad_);
      if (std::optional<host::ExitCode> code = frame()) return code;
    }
    return host::ExitCode::ok;
  }
  std::vector<std::string> focus;  ///< by frame
  std::vector<bool> ring;

 private:
  std::map<int, Step> steps_;
  int frames_;
  int index_ = -1;
  SDL_Joystick* pad_ = nullptr;
};

PadShell::Step stick(Sint16 y) {
  return [y](SDL_Joystick* j) { SDL_JoystickSetVirtualAxis(j, SDL_CONTROLLER_AXIS_LEFTY, y); };
}
/// The system sends the game away (a page takes the keys, the app goes to the background).
void sentAway(SDL_Joystick*) {
  SDL_Event e{};
  e.type = SDL_APP_WILLENTERBACKGROUND;
  SDL_PushEvent(&e);
}
PadShell::Step south(bool down) {
  return [down](SDL_Joystick* j) { SDL_JoystickSetVirtualButton(j, SDL_CONTROLLER_BUTTON_A, down); };
}

TEST(WindowPad, TheLeftStickMovesTheMenusFocusAndSouthPressesIt) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  setenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1", 1);  // the dummy window never has the focus
  testsupport::TempDir dir;
  testsupport::ShippedHost game(dir.path());
  ASSERT_TRUE(game.errors.empty()) << game.errors.front();
  host::RunOptions options;
  options.startScene = "inicio";
  options.dataDir = dir.path();
  options.fixedFrames = true;
  // Down once to show the ring on "Jugar", twice more to "Opciones"; a stick held down past the
  // dead zone moves once until it comes back.
  PadShell shell({{10, stick(32767)}, {14, stick(0)}, {20, stick(30000)}, {24, stick(0)}, {30, stick(32767)},
                  {31, stick(32000)}, {36, stick(0)}, {38, sentAway}, {40, south(true)}, {42, south(false)}},
                 60);
  ASSERT_EQ(host::sdl::runGame(game.host, game.assets, options, shell), host::ExitCode::ok);
  ASSERT_EQ(shell.focus.size(), 60u);
  EXPECT_EQ(shell.focus[18], "jugar");
  EXPECT_EQ(shell.focus[28], "capitulos");
  EXPECT_EQ(shell.focus[37], "opciones");
  EXPECT_TRUE(shell.ring[37]);
  EXPECT_FALSE(shell.ring[39]) << "sent away, the game has no keys to show a focus for";
  EXPECT_EQ(shell.focus[39], "opciones");
  EXPECT_EQ(game.host.scenes().current(), "options");
}

}  // namespace
