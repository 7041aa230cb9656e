#include "host/sdl/game_run.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <chrono>
#include <ctime>
#include <iostream>
#include <memory>
#include <optional>
#include <string_view>

#include "host/compat.h"
#include "host/files/folder_lock.h"
#include "host/run/platform.h"
#include "host/run/run.h"
#include "host/run/test_ads.h"
#include "host/screen/edit_view.h"
#include "host/sdl/event_input.h"
#include "host/sdl/frame_stats.h"
#include "host/sdl/gamepads.h"
#include "host/sdl/mixer.h"
#include "host/sdl/renderer.h"
#include "host/sdl/save_folder.h"
#include "host/sdl/screenshot_file.h"
#include "host/sdl/shell.h"
#include "host/sdl/window.h"

namespace host::sdl {

namespace {

/// SDL's subsystems for the length of a run.
struct SdlLibraries {
  bool ok = false;
  SdlLibraries() {
    // One input path each: a finger is never also a mouse, and the mouse never also a finger.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    ok = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) == 0;
    if (!ok) return;
    SDL_InitSubSystem(SDL_INIT_AUDIO);  // no audio device is not fatal
    IMG_Init(IMG_INIT_PNG);
    TTF_Init();
  }
  ~SdlLibraries() {
    TTF_Quit();
    IMG_Quit();
    SDL_Quit();
  }
};

double millis(std::chrono::steady_clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

/// The window or the page, its devices and what it draws and sounds.
class GameRun : public Platform {
 public:
  GameRun(std::string assetsRoot, const RunOptions& options, Shell& shell)
      : root_(std::move(assetsRoot)), options_(options), shell_(shell) {}
  ~GameRun() override {
    if (renderer_) shell_.stopVideo();
  }

  bool ready(std::string& why) override;
  bool useSaveFolder(Storage& storage, const std::string& asked, Log& log) override {
    sdl::useSaveFolder(storage, asked, lock_, log);
    return true;
  }
  WriterPolicy writerPolicy() const override { return shell_.writerPolicy(); }
  bool open(Host& host, const Settings& settings, std::string& why) override;
  std::unique_ptr<AdService> ads() override { return std::make_unique<TestAds>(); }

  NextFrame events(InputRouter& input) override;
  bool tilt(Vec3& out) override { return pads_->sensorTilt(out) || shell_.deviceTilt(out); }
  float stickX() const override { return pads_->rightStickX(); }
  void vibrate(long pulses) override {
    pads_->rumble(pulses);
    shell_.vibrate(pulses);
  }
  void deviceChanged(InputDevice device) override { renderer_->setDevice(device); }
  void settingsChanged(const Settings& settings) override;
  void settingsWritten() override { shell_.settingsWritten(); }
  void contentChanged(const ContentChanges& changes) override;
  std::optional<ExitCode> present(Run& run, const PlayedFrame& frame) override;
  bool showedNew() const override { return showedNew_; }
  void waitUntil(std::chrono::steady_clock::time_point until) override;

  bool pacedFrames() const override { return shell_.pacedFrames(); }
  int refreshRate() const override { return window_.refreshRate(); }
  std::optional<ExitCode> loop(Run& run) override;
  ExitCode finish(ExitCode code) override;

 private:
  void handle(const SDL_Event& e, InputRouter& input);
  void saveScreenshot();
  bool screenshotDue(const Run& run) const;
  ExitCode endWithScreenshot();
  void keepTimes(const FrameTimes& times);
  std::string unwritableStats() const { return "cannot write the frame times '" + options_.stats + "'"; }

  const std::string root_;
  const RunOptions options_;
  Shell& shell_;
  SdlLibraries sdl_;
  FolderLock lock_;
  Window window_;
  Host* host_ = nullptr;
  Run* run_ = nullptr;
  std::optional<Renderer> renderer_;
  std::optional<Mixer> mixer_;
  std::optional<Gamepads> pads_;
  FrameStats stats_;
  EditPicture editPicture_;  ///< the edit view's, kept for its memory
  bool quit_ = false;
  bool hidden_ = false;
  bool drawn_ = false;  ///< a frame has been shown
  bool shotWanted_ = false;  ///< F12: save this frame once drawn
  bool counter_ = false;     ///< F3: the frame counter is on screen
  std::string counterText_;  ///< what it says, new once a second so a still screen stays still
  std::chrono::steady_clock::time_point counterAt_;
  bool showedNew_ = true;
  long scenes_ = 0;
};

/// Whether SDL has a display to open the window on; `why` says what it lacks.
bool GameRun::ready(std::string& why) {
  if (!sdl_.ok) {
    why = std::string("cannot open a window (") + SDL_GetError() + "); without a display, run with --headless";
    return false;
  }
  // With no display SDL falls back to a driver that draws nowhere; only a run that asks for one gets it.
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  bool nowhere = driver && (std::string_view(driver) == "offscreen" || std::string_view(driver) == "dummy");
  if (nowhere && !(asked && *asked)) {
    why = "no display to open a window on; run with --headless to play without one";
    return false;
  }
  return true;
}

bool GameRun::open(Host& host, const Settings& settings, std::string& why) {
  if (!window_.open("Llavero", settings.fullscreen, why)) return false;
  if (shell_.windowIcon()) window_.setIcon(root_ + "/icon/llavero.svg");
  host_ = &host;
  // A repeatable screenshot waits for every raster; a played frame never does.
  renderer_.emplace(window_.renderer(), root_, host.log(), options_.replay());
  renderer_->setTouchLayout(&settings.touch);
  renderer_->setVideoTextures(shell_.startVideo(host, window_.renderer(), root_ + "/video", host.log()));
  mixer_.emplace(root_ + "/sounds", host.log());
  mixer_->setArriving([this](const std::string& clip) { return shell_.arriving(clip); });
  pads_.emplace(host.log());
  if (!stats_.open(options_.stats)) {
    why = unwritableStats();
    return false;
  }
  return true;
}

void GameRun::settingsChanged(const Settings& settings) {
  mixer_->setVolumes(settings.musicVolume, settings.effectsVolume);
  renderer_->setReduceFlashing(settings.reduceFlashing);
  if (window_.fullscreen() != settings.fullscreen) window_.toggleFullscreen();
}

// Art and sounds are read again when next used; the errors stay on screen until the content is good.
void GameRun::contentChanged(const ContentChanges& changes) {
  for (auto& s : changes.sprites) renderer_->textures().forget(s);
  for (auto& s : changes.sounds) mixer_->forget(s);
  renderer_->setErrors(changes.errors);
}

// Events are read against the canvas of this output, as the next frame will lay it out. No frames
// and no game time while nobody can see the game.
NextFrame GameRun::events(InputRouter& input) {
  renderer_->setSafeArea(shell_.safeArea());
  renderer_->syncCanvas();
  input.setCanvas(renderer_->canvas());
  SDL_Event e;
  while (SDL_PollEvent(&e)) handle(e, input);
  if (quit_) return NextFrame::Quit;
  // Without workers the first frame's art is made here a slice a display frame, and nothing plays
  // until it is all in, so that a page keeps its splash and answers meanwhile.
  if (!kThreads && !drawn_ && !renderer_->drawable(*host_)) return NextFrame::Skip;
  if (!hidden_ || shell_.pacedFrames()) return NextFrame::Play;
  if (SDL_WaitEvent(&e)) handle(e, input);
  return NextFrame::Skip;
}

void GameRun::handle(const SDL_Event& e, InputRouter& input) {
  // Whatever happened to the window (exposed, resized, shown again), it is drawn afresh.
  if (e.type == SDL_WINDOWEVENT || e.type == SDL_RENDER_TARGETS_RESET || e.type == SDL_RENDER_DEVICE_RESET)
    renderer_->lost();
  switch (routeEvent(e, input, *pads_)) {
    case WindowAsk::None: break;
    case WindowAsk::Quit: quit_ = true; break;
    case WindowAsk::Hidden: hidden_ = true; break;
    case WindowAsk::Shown: hidden_ = false; break;
    case WindowAsk::Fullscreen:
      window_.toggleFullscreen();
      run_->setFullscreen(window_.fullscreen());
      break;
    case WindowAsk::Counter: counter_ = !counter_; break;
    case WindowAsk::Screenshot: shotWanted_ = true; break;
  }
}

std::optional<ExitCode> GameRun::present(Run& run, const PlayedFrame& frame) {
  if (shell_.soundAllowed()) mixer_->start();
  mixer_->sync(*host_);
  const auto updated = std::chrono::steady_clock::now();
  FrameTimes times;
  times.dt = run.pacing().realMs();
  if (frame.game) times.physics = host_->physicsSeconds() * 1000;
  times.update = millis(updated - frame.began) - times.physics;
  if (!counter_) counterText_.clear();
  else if (counterText_.empty() || frame.began - counterAt_ >= std::chrono::seconds(1)) {
    counterText_ = stats_.counter();
    counterAt_ = frame.began;
  }
  renderer_->setCounter(counterText_);
  renderer_->setFocus(run.menu().ringShown() ? run.menu().focused() : nullptr);
  if (const EditView* edit = run.options().edit) {
    edit->picture(renderer_->canvas(), run.shown(), editPicture_);
    renderer_->setEditPicture(&editPicture_);
  }
  renderer_->draw(*host_, run.shown(), run.adShowing());
  const bool due = screenshotDue(run);
  // A frame that would draw what the output shows already is neither drawn nor presented; a
  // screenshot reads a drawn one.
  showedNew_ = renderer_->changed() || shotWanted_ || due;
  if (showedNew_) renderer_->show();
  if (shotWanted_) saveScreenshot();
  if (due) return endWithScreenshot();
  if (showedNew_) {
    SDL_RenderPresent(window_.renderer());
    drawn_ = true;
  }
  shell_.drawn(*host_, run.shown(), renderer_->canvas(), run.menu());
  times.draw = millis(std::chrono::steady_clock::now() - updated);
  times.shown = showedNew_;
  keepTimes(times);
  return std::nullopt;
}

void GameRun::waitUntil(std::chrono::steady_clock::time_point until) {
  // Rounded up: a wait that ended a little early would find the frame not due yet.
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
  if (left.count() > 0) SDL_WaitEventTimeout(nullptr, static_cast<int>(left.count()));
}

std::optional<ExitCode> GameRun::loop(Run& run) {
  run_ = &run;
  scenes_ = host_->scenesEntered();
  return shell_.loop([&run] {
    // A resting run's display frames (a page's) do nothing until its frame is due or input comes.
    if (!run.pacing().due() && !SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) return std::optional<ExitCode>();
    std::optional<ExitCode> code = run.frame();
    if (!code) run.pace();
    return code;
  });
}

// Times lost on the way (a full disk) spoil a run that went well; another ending keeps its own status.
ExitCode GameRun::finish(ExitCode code) {
  if (stats_.close() || code != ExitCode::ok) return code;
  std::cerr << "llavero: " << unwritableStats() << "\n";
  return ExitCode::refused;
}

// Into `screenshots/` beside the save, named by the moment, so a bug report can point at it.
void GameRun::saveScreenshot() {
  shotWanted_ = false;
  std::string path, error;
  auto png = [this](std::FILE* file, const std::string& name, std::string& e) { return window_.screenshot(file, name, e); };
  if (saveScreenshotFile(host_->storage().dataDirectory(), std::time(nullptr), png, path, error)) {
    std::cout << "screenshot: " << path << std::endl;
    host_->log().info("screenshot saved to " + path);
  } else {
    host_->log().warning(error);
  }
}

bool GameRun::screenshotDue(const Run& run) const {
  if (options_.screenshot.empty()) return false;
  return options_.replay() ? run.frames() >= std::max(options_.frames, 1) : run.played() >= options_.screenshotAfter;
}

// The screenshot a run was asked for ends it, before the frame is shown.
ExitCode GameRun::endWithScreenshot() {
  std::string error;
  if (window_.screenshot(options_.screenshot, error)) return ExitCode::ok;
  std::cerr << "llavero: " << error << "\n";
  return ExitCode::refused;
}

// Each frame's times, marked with the scene it entered.
void GameRun::keepTimes(const FrameTimes& times) {
  bool entered = host_->scenesEntered() != scenes_;
  scenes_ = host_->scenesEntered();
  stats_.add(times, entered ? host_->scene()->name() : "");
}

}  // namespace

ExitCode runGame(Host& host, const Assets& assets, const RunOptions& options, Shell& shell) {
  auto platform = std::make_unique<GameRun>(assets.root, options, shell);
  std::optional<ExitCode> code = host::runGame(host, assets.root, options, *platform, std::cerr);
  if (code) return *code;
  (void)platform.release();  // it serves the run the page now calls, for the life of the page
  return ExitCode::ok;
}

}  // namespace host::sdl
