#include "host/sdl/game_run.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <optional>
#include <string_view>

#include "host/input/input_recorder.h"
#include "host/input/input_script.h"
#include "host/input/key_names.h"
#include "host/input/menu_focus.h"
#include "host/input/screen_buttons.h"
#include "host/input/scripted_ads.h"
#include "host/input/steering.h"
#include "host/input/tilt.h"
#include "host/sdl/controls_screen.h"
#include "host/sdl/frame_pacer.h"
#include "host/sdl/frame_stats.h"
#include "host/sdl/gamepads.h"
#include "host/sdl/input_device.h"
#include "host/input/key_words.h"
#include "host/sdl/key_mixer.h"
#include "host/sdl/mixer.h"
#include "host/sdl/platform.h"
#include "host/sdl/pointer_router.h"
#include "host/sdl/renderer.h"
#include "host/sdl/save_folder.h"
#include "host/sdl/screenshot_file.h"
#include "host/sdl/settings_screen.h"
#include "host/sdl/test_ads.h"
#include "host/sdl/touch_editor.h"
#include "host/sdl/ui_layout.h"
#include "host/sdl/window.h"
#include "host/system/settings.h"
#include "host/system/stop_signal.h"

namespace host::sdl {

namespace {

constexpr float kReplayDt = 1.0f / 60.0f;
/// A stick pushed this far (of 32767) is the player using the pad, not a resting stick drifting.
constexpr int kPadInputAxis = 16000;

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

/// One run: the devices, the services and the loop that ties them to the host.
class GameRun {
 public:
  GameRun(Host& host, const Assets& assets, const RunOptions& options, Window& window, Settings settings,
          Platform& platform, std::optional<ScriptRunner> script)
      : host_(host),
        options_(options),
        platform_(platform),
        window_(window),
        settings_(settings),
        settingsScreen_(assets.root),
        // A repeatable screenshot waits for every raster; a played frame never does.
        renderer_(window.renderer(), assets.root, host.log(), replay()),
        mixer_(assets.root + "/sounds", host.log()),
        keys_(host.input()),
        pads_(keys_, settings_.keys, host.log()),
        pointers_(host),
        script_(std::move(script)) {
    renderer_.setTouchLayout(&settings_.touch);
    if (script_) script_->useMenu(menu_);
    if (InputRecorder* r = host.recorder()) r->useKeyMap(settings_.keys);
    host.texts().setWords(actionWords(settings_.keys));
    renderer_.setVideoTextures(platform.startVideo(host, window.renderer(), assets.root + "/video", host.log()));
    mixer_.setArriving([&platform](const std::string& clip) { return platform.arriving(clip); });
    applySettings();
    // A script scripts its ad results too, as in headless runs.
    if (options.script.empty()) {
      auto ads = std::make_unique<TestAds>();
      ads_ = ads.get();
      host.setAdService(std::move(ads));
    } else {
      host.setAdService(std::make_unique<ScriptedAds>());
    }
  }
  ~GameRun() { platform_.stopVideo(); }

  std::optional<ExitCode> run();

 private:
  using Clock = std::chrono::steady_clock;

  void handle(const SDL_Event& e);
  void windowEvent(const SDL_WindowEvent& e);
  void key(const SDL_KeyboardEvent& e);
  /// F11 (or Alt+Enter), F3 and F12 belong to the run, never to the game: true when `k` was one.
  bool runKey(const SDL_Keysym& k);
  void pointer(int64_t id, Point canvas, Uint32 type);
  void padEvent(const SDL_Event& e);
  bool adShowing() const { return ads_ && ads_->showing(); }

  std::optional<ExitCode> frame();
  void takeEvents();
  void waitWhileHidden();
  float gameTime(double realMs) const;
  std::optional<ExitCode> advance(float dt);
  void syncWithGame();
  void draw();
  bool screenshotDue() const;
  ExitCode endWithScreenshot();
  void keepTimes(const FrameTimes& times);
  /// A screenshot after a set number of frames: every frame lasts 1/60 s and none waits.
  bool replay() const { return !options_.screenshot.empty() && options_.frames >= 0; }

  void press(SceneObject* button) { tapButton(host_, button); }
  void useDevice(InputDevice device);
  /// A left stick's push on a menu: a direction held while it points.
  void menuStick(const SDL_ControllerAxisEvent& e);
  /// A menu's move from a key, a pad button or the stick: the touch editor's when it carries a
  /// button, else the focus's; true when one of them took it.
  bool menuMove(MenuMove move);
  /// `certain`: the system sent the game away (background, a phone turned upright), so it counts
  /// even before the window has had the focus.
  void away(bool certain = false);
  void updateTilt();
  void saveScreenshot();
  void applySettings();
  void keepSettings();
  void takeContentChanges();
  void rebound();
  /// What the player sees now, into `shown_`, whose memory every frame reuses.
  void gatherShown() {
    shownObjects(host_, shown_);
    forDevice(shown_, device_);
  }

  Host& host_;
  // A copy: in the browser the run outlives the call that started it, and the options it was given.
  const RunOptions options_;
  Platform& platform_;
  Window& window_;
  Settings settings_;
  SettingsScreen settingsScreen_;
  ControlsScreen controlsScreen_;
  TouchEditor touchEditor_;
  Renderer renderer_;
  Mixer mixer_;
  KeyMixer keys_;
  HeldKeys heldKeys_;
  Gamepads pads_;
  PointerRouter pointers_;
  MenuFocus menu_;
  float stickX_ = 0, stickY_ = 0;
  std::optional<MenuMove> stickMove_;
  std::optional<ScriptRunner> script_;
  TestAds* ads_ = nullptr;
  SteeringButtons steering_;
  bool tiltArrived_ = false;  ///< a motion sensor has given a reading in this run
  std::vector<SceneObject*> shown_;
  bool quit_ = false;
  bool hidden_ = false;
  InputDevice device_ = InputDevice::Touch;
  bool shotWanted_ = false;  ///< F12: save this frame once drawn
  bool hadFocus_ = false;    ///< the player has had the window since it last paused for their absence
  bool awayQueued_ = false;  ///< this frame's events have already pressed the pause for an absence
  FrameStats stats_;
  std::optional<FramePacer> pacer_;
  Clock::time_point last_;
  long scenes_ = 0;
  int frames_ = 0;
  double played_ = 0;
  bool counter_ = false;  ///< F3: the frame counter is on screen
};

void GameRun::useDevice(InputDevice device) {
  if (device == device_) return;
  device_ = device;
  renderer_.setDevice(device);
  gatherShown();
}

// The player left the game: it pauses as if they had pressed its pause button, and stays paused.
// Only a window the player has had counts (X11 hides a new window once before showing it), and a
// scripted or captured run is the script's alone.
void GameRun::away(bool certain) {
  // Before the first frame is shown nobody has left: the window is still being made (SDL hides and
  // shows it again when the renderer needs another kind of window).
  if (frames_ == 0) return;
  pointers_.cancelAll();
  keys_.releaseAll(kKeyboard);
  heldKeys_.clear();
  if (!(hadFocus_ || certain) || !options_.script.empty() || !options_.screenshot.empty()) return;
  // One absence often comes as several events in one frame (a page hidden is also sent to the
  // background); a second press of the toggle would resume what the first paused.
  if (awayQueued_) return;
  awayQueued_ = true;
  hadFocus_ = false;
  press(awayPauseButton(host_, shown_));
}

void GameRun::key(const SDL_KeyboardEvent& e) {
  const bool down = e.type == SDL_KEYDOWN;
  if (down && !e.repeat && runKey(e.keysym)) return;
  const std::string name = SDL_GetKeyName(e.keysym.sym);
  if (down && controlsScreen_.waiting()) {
    if (!e.repeat && controlsScreen_.key(host_, name, settings_.keys)) rebound();
    return;
  }
  std::string spelled;
  std::optional<Action> action;
  std::optional<MenuMove> move;
  if (keyNamed(name, spelled)) {
    action = settings_.keys.keyAction(spelled);
    move = menuKey(spelled, e.keysym.mod & KMOD_SHIFT);
  }
  bool back = e.keysym.sym == SDLK_ESCAPE || e.keysym.sym == SDLK_AC_BACK || action == Action::Pause;
  if (adShowing()) {
    if (down && (back || move == MenuMove::Press)) ads_->skip();
    if (down) useDevice(InputDevice::Keys);
    return;
  }
  // A menu takes its keys, and a held one repeats by the menu's clock rather than the system's.
  if (down && move && menu_.focused()) {
    if (!e.repeat) menuMove(*move);
    useDevice(InputDevice::Keys);
    return;
  }
  if (!down && move) menu_.lift(*move);
  // A recording keeps a bound key, whose replay presses the button again.
  if (down && !e.repeat && back) tapButton(host_, escapeButton(shown_), !action);
  if (e.repeat) return;
  if (!down) {
    if (auto was = heldKeys_.up(spelled)) keys_.set(actionKey(*was), kKeyboard, false);
    return;
  }
  if (!action) return;
  useDevice(InputDevice::Keys);
  if (heldKeys_.down(spelled, *action)) keys_.set(actionKey(*action), kKeyboard, true);
}

bool GameRun::runKey(const SDL_Keysym& k) {
  const bool enter = k.sym == SDLK_RETURN || k.sym == SDLK_KP_ENTER;
  if (k.sym == SDLK_F11 || (enter && (k.mod & KMOD_ALT))) {
    window_.toggleFullscreen();
    settings_.fullscreen = window_.fullscreen();
    keepSettings();
  } else if (k.sym == SDLK_F3) {
    counter_ = !counter_;
  } else if (k.sym == SDLK_F12) {
    shotWanted_ = true;
  } else {
    return false;
  }
  return true;
}

void GameRun::pointer(int64_t id, Point canvas, Uint32 type) {
  bool pressing = type == SDL_MOUSEBUTTONDOWN || type == SDL_FINGERDOWN;
  bool lifting = type == SDL_MOUSEBUTTONUP || type == SDL_FINGERUP;
  if (adShowing()) {
    if (pressing && adSkipButton(renderer_.canvas()).contains(canvas)) ads_->skip();
    return;
  }
  if (pressing) {
    useDevice(InputDevice::Touch);
    menu_.pointerUsed();
  }
  auto edit = touchEditor_.pointer(host_, id, canvas, pressing, lifting, shown_, renderer_.canvas(), settings_.touch);
  if (edit == TouchEditor::Pointer::Placed) keepSettings();
  if (edit != TouchEditor::Pointer::Passed) return;
  if (pressing) {
    pointers_.down(id, canvas, shown_);
  } else if (lifting) {
    pointers_.up(id, canvas, shown_);
  } else {
    pointers_.move(id, canvas);
  }
}

/// Where a mouse's left button went down or up, or moved held down; nothing for the other buttons
/// and for a mouse SDL makes up from a finger.
std::optional<Point> leftMouse(const SDL_Event& e) {
  if (e.type == SDL_MOUSEMOTION) {
    if (e.motion.which == SDL_TOUCH_MOUSEID || !(e.motion.state & SDL_BUTTON_LMASK)) return std::nullopt;
    return Point{static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)};
  }
  if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return std::nullopt;
  return Point{static_cast<float>(e.button.x), static_cast<float>(e.button.y)};
}

void GameRun::handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT: quit_ = true; break;
    case SDL_APP_WILLENTERBACKGROUND: away(true); break;
    case SDL_WINDOWEVENT: windowEvent(e.window); break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: key(e.key); break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
      if (std::optional<Point> at = leftMouse(e)) pointer(PointerRouter::kMouse, *at, e.type);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
      pointer(static_cast<int64_t>(e.tfinger.fingerId), fingerToCanvas(e.tfinger.x, e.tfinger.y, renderer_.canvas()), e.type);
      break;
    default: padEvent(e); break;
  }
}

void GameRun::windowEvent(const SDL_WindowEvent& e) {
  switch (e.event) {
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
      hidden_ = true;
      away();
      break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_MAXIMIZED: hidden_ = false; break;
    case SDL_WINDOWEVENT_FOCUS_GAINED: hadFocus_ = true; break;
    case SDL_WINDOWEVENT_FOCUS_LOST: away(); break;
    default: break;
  }
}

// A pad's button or a stick pushed far puts the game on keys; on a menu the d-pad and the stick move
// the focus and south presses; its back button skips an ad or goes back.
void GameRun::padEvent(const SDL_Event& e) {
  const bool buttonDown = e.type == SDL_CONTROLLERBUTTONDOWN;
  std::optional<MenuMove> move;
  if (buttonDown || e.type == SDL_CONTROLLERBUTTONUP) move = menuPadButton(padButtonName(e.cbutton.button));
  if (e.type == SDL_CONTROLLERAXISMOTION) menuStick(e.caxis);
  if (buttonDown && controlsScreen_.waiting()) {
    useDevice(InputDevice::Keys);
    if (controlsScreen_.padButton(host_, padButtonName(e.cbutton.button), settings_.keys)) rebound();
    return;
  }
  const bool taken = buttonDown && move && !adShowing() && menu_.focused() && menuMove(*move);
  if (e.type == SDL_CONTROLLERBUTTONUP && move) menu_.lift(*move);
  if (buttonDown || (e.type == SDL_CONTROLLERAXISMOTION && std::abs(e.caxis.value) > kPadInputAxis))
    useDevice(InputDevice::Keys);
  if (taken) return;
  if (buttonDown && move == MenuMove::Press && adShowing()) {
    ads_->skip();
    return;
  }
  if (!pads_.handle(e)) return;
  if (adShowing())
    ads_->skip();
  else
    press(escapeButton(shown_));
}

void GameRun::menuStick(const SDL_ControllerAxisEvent& e) {
  constexpr float kAxisMax = 32767.0f;
  if (e.axis == SDL_CONTROLLER_AXIS_LEFTX) stickX_ = e.value / kAxisMax;
  if (e.axis == SDL_CONTROLLER_AXIS_LEFTY) stickY_ = e.value / kAxisMax;
  std::optional<MenuMove> now = host::menuStick(stickX_, stickY_, stickMove_);
  if (now == stickMove_) return;
  if (stickMove_) menu_.lift(*stickMove_);
  stickMove_ = now;
  if (now && menu_.focused()) menuMove(*now);
}

bool GameRun::menuMove(MenuMove move) {
  switch (touchEditor_.move(host_, move, menu_.focused(), renderer_.canvas(), settings_.touch)) {
    case TouchEditor::Move::Moved: keepSettings(); return true;
    case TouchEditor::Move::Taken: return true;
    case TouchEditor::Move::Passed: break;
  }
  return menu_.press(host_, move);
}

void GameRun::updateTilt() {
  TiltSources s;
  s.stickX = pads_.rightStickX();
  s.hasSensor = pads_.sensorTilt(s.sensor) || platform_.deviceTilt(s.sensor);
  tiltArrived_ |= s.hasSensor;
  steering_.update(host_, settings_.steering, tiltArrived_);
  // The steering keys and pad buttons; the stick is read on its own below.
  const auto held = static_cast<KeySource>(kKeyboard | kPadButton);
  s.left = keys_.held(Key::Left, held) || steering_.left();
  s.right = keys_.held(Key::Right, held) || steering_.right();
  host_.input().setAccelerometer(chooseTilt(s));
}

void GameRun::applySettings() {
  mixer_.setVolumes(settings_.musicVolume, settings_.effectsVolume);
  renderer_.setReduceFlashing(settings_.reduceFlashing);
  if (window_.fullscreen() != settings_.fullscreen) window_.toggleFullscreen();
}

// Art and sounds are read again when next used; the errors stay on screen until the content is good.
void GameRun::takeContentChanges() {
  ContentChanges changes;
  if (!options_.watch(changes)) return;
  for (auto& s : changes.sprites) renderer_.textures().forget(s);
  for (auto& s : changes.sounds) mixer_.forget(s);
  renderer_.setErrors(changes.errors);
}

// A key held across a change of its binding would be let go as another action.
void GameRun::rebound() {
  if (InputRecorder* r = host_.recorder()) r->useKeyMap(settings_.keys);
  keys_.releaseAll(kKeyboard);
  heldKeys_.clear();
  keys_.releaseAll(kPadButton);
  keepSettings();
}

void GameRun::keepSettings() {
  host_.texts().setWords(actionWords(settings_.keys));
  if (host_.storage().notSaving().empty() && saveSettings(host_.storage().dataDirectory(), settings_, host_.log()))
    platform_.settingsWritten();
}

// Into `screenshots/` beside the save, named by the moment, so a bug report can point at it.
void GameRun::saveScreenshot() {
  shotWanted_ = false;
  std::string path, error;
  auto png = [this](std::FILE* file, const std::string& name, std::string& e) {
    return window_.screenshot(file, name, e);
  };
  if (saveScreenshotFile(host_.storage().dataDirectory(), std::time(nullptr), png, path, error)) {
    std::cout << "screenshot: " << path << std::endl;
    host_.log().info("screenshot saved to " + path);
  } else {
    host_.log().warning(error);
  }
}

double millis(std::chrono::steady_clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

/// Says why the run cannot start.
ExitCode refuse(const std::string& why) {
  std::cerr << "llavero: " << why << "\n";
  return ExitCode::refused;
}

std::optional<ExitCode> GameRun::run() {
  const std::string unwritable = "cannot write the frame times '" + options_.stats + "'";
  if (!stats_.open(options_.stats)) return refuse(unwritable);
  pacer_.emplace(options_.fixedFrames ? static_cast<int>(1 / kReplayDt) : window_.refreshRate());
  last_ = Clock::now();
  scenes_ = host_.scenesEntered();
  std::optional<ExitCode> code = platform_.loop([this] { return frame(); });
  // Times lost on the way (a full disk) spoil a run that went well; another ending keeps its own status.
  if (code && !stats_.close() && *code == ExitCode::ok) return refuse(unwritable);
  return code;
}

std::optional<ExitCode> GameRun::frame() {
  if (int signal = stopSignal()) return stoppedBy(signal);
  if (quit_) return ExitCode::ok;
  takeEvents();
  if (hidden_ && !platform_.pacedFrames()) {
    waitWhileHidden();
    return std::nullopt;
  }
  const Clock::time_point start = Clock::now();
  FrameTimes times;
  times.dt = millis(start - last_);
  const float dt = gameTime(times.dt);
  last_ = start;
  if (options_.watch) takeContentChanges();
  if (!script_) {
    updateTilt();
    menu_.advance(host_, dt);
  }
  const bool hostFrame = !adShowing();
  if (std::optional<ExitCode> failed = advance(dt)) return failed;
  syncWithGame();
  const Clock::time_point updated = Clock::now();
  if (hostFrame) times.physics = host_.physicsSeconds() * 1000;
  times.update = millis(updated - start) - times.physics;
  draw();
  ++frames_;
  played_ += dt;
  if (screenshotDue()) return endWithScreenshot();
  SDL_RenderPresent(window_.renderer());
  platform_.drawn(host_, shown_, renderer_.canvas());
  times.draw = millis(Clock::now() - updated);
  keepTimes(times);
  if (!replay() && !platform_.pacedFrames()) pacer_->wait();
  return std::nullopt;
}

// Events are read against the canvas of this output, as the next frame will lay it out.
void GameRun::takeEvents() {
  gatherShown();
  renderer_.setSafeArea(platform_.safeArea());
  renderer_.syncCanvas();
  pointers_.setCanvas(renderer_.canvas());
  menu_.update(host_);
  SDL_Event e;
  awayQueued_ = false;
  while (SDL_PollEvent(&e)) handle(e);
}

// No frames and no game time while nobody can see the game.
void GameRun::waitWhileHidden() {
  SDL_Event e;
  if (SDL_WaitEvent(&e)) handle(e);
  last_ = Clock::now();
  pacer_->restart();
}

// Capped as the host caps it, so that the script, the screenshot time and the game keep one clock.
float GameRun::gameTime(double realMs) const {
  if (replay() || options_.fixedFrames) return kReplayDt;
  return std::min(static_cast<float>(realMs / 1000), Host::kLongestFrame);
}

// The ad on screen plays instead of the game; a script plays the game's frame with its own input.
std::optional<ExitCode> GameRun::advance(float dt) {
  if (adShowing()) {
    ads_->advance(dt);
  } else if (!script_) {
    host_.frame(dt);
  } else if (!script_->run(1, dt)) {
    std::cerr << "expectation failed: " << script_->failure() << "\n";
    return ExitCode::failed;
  }
  return std::nullopt;
}

// What the game's frame asked of the run: settings, bindings and the touch layout changed on its
// screens, vibrations, sounds.
void GameRun::syncWithGame() {
  if (settingsScreen_.sync(host_, settings_)) {
    applySettings();
    keepSettings();
  }
  if (controlsScreen_.sync(host_, settings_.keys)) rebound();
  if (touchEditor_.sync(host_, settings_.touch)) keepSettings();
  long vibrations = host_.input().takeVibrations();
  pads_.rumble(vibrations);
  platform_.vibrate(vibrations);
  mixer_.sync(host_);
}

void GameRun::draw() {
  gatherShown();
  renderer_.setCounter(counter_ ? stats_.counter() : "");
  menu_.update(host_);  // the frame may have entered another screen
  SceneObject* focused = menu_.ringShown() ? menu_.focused() : nullptr;
  renderer_.setFocus(focused, touchEditor_.carries(focused));
  renderer_.draw(host_, shown_, ads_);
  if (shotWanted_) saveScreenshot();
}

bool GameRun::screenshotDue() const {
  if (options_.screenshot.empty()) return false;
  return replay() ? frames_ >= std::max(options_.frames, 1) : played_ >= options_.screenshotAfter;
}

// The screenshot a run was asked for ends it, before the frame is shown.
ExitCode GameRun::endWithScreenshot() {
  std::string error;
  if (window_.screenshot(options_.screenshot, error)) return ExitCode::ok;
  return refuse(error);
}

// Each frame's times, marked with the scene it entered.
void GameRun::keepTimes(const FrameTimes& times) {
  bool entered = host_.scenesEntered() != scenes_;
  scenes_ = host_.scenesEntered();
  stats_.add(times, entered ? host_.scene()->name() : "");
}

/// Whether SDL has a display to open the window on; `why` says what it lacks.
bool displayReady(const SdlLibraries& sdl, std::string& why) {
  if (!sdl.ok) {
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

/// The run's input script, when it has one; false with `why` when it cannot be read.
bool readRunScript(Host& host, const std::string& path, std::optional<ScriptRunner>& script, std::string& why) {
  if (path.empty()) return true;
  std::vector<ScriptEvent> events;
  if (!readScriptFile(path, events, why)) return false;
  script.emplace(host, std::move(events));
  return true;
}

/// The player's settings with the command line's changes, which are kept; false with `why` for a
/// setting that cannot be had.
bool runSettings(Host& host, const RunOptions& options, Settings& settings, std::string& why) {
  const std::string& folder = host.storage().dataDirectory();
  const Settings stored = loadSettings(folder, host.log());
  settings = stored;
  for (auto& [name, value] : options.settings)
    if (!applySetting(settings, name, value, why)) return false;
  settings.fullscreen = options.fullscreen.value_or(stored.fullscreen);
  if (!(settings == stored) && host.storage().notSaving().empty()) saveSettings(folder, settings, host.log());
  return true;
}

}  // namespace

ExitCode runGame(Host& host, const Assets& assets, const RunOptions& options, Platform& platform) {
  std::string error;
  std::optional<ScriptRunner> script;
  if (!readRunScript(host, options.script, script, error)) return refuse(error);
  // Everything of the run together, so that a run handed to the display can outlive this call.
  struct Run {
    SdlLibraries sdl;
    FolderLock lock;
    Window window;
    std::optional<GameRun> game;
  };
  auto run = std::make_unique<Run>();
  if (!displayReady(run->sdl, error)) return refuse(error);
  useSaveFolder(host.storage(), options.dataDir, run->lock, host.log());
  host.storage().setWriterPolicy(platform.writerPolicy());
  if (options.recorder && !options.recorder->open(host.storage().dataDirectory(), options.script, error))
    return refuse(error);
  host.setRecorder(options.recorder);
  Settings settings;
  if (!runSettings(host, options, settings, error)) return refuse(error);
  useLanguage(host.texts(), host.log(), assets.root,
              chooseLanguage(options.language, settings.language, options.systemLanguages));
  if (!run->window.open("Llavero", settings.fullscreen, error)) return refuse(error);
  run->window.setIcon(assets.root + "/icon/llavero.svg");
  if (script) script->useSettings(settings);
  GameRun& game = run->game.emplace(host, assets, options, run->window, settings, platform, std::move(script));
  if (!host.loadNow(options.startScene)) return ExitCode::refused;  // the log has said why
  std::optional<ExitCode> code = game.run();
  if (!code) {
    (void)run.release();  // the display calls the frames from now on, for the life of the page
    return ExitCode::ok;
  }
  host.storage().flush();  // the window is closed or a stop signal came: the last save lands first
  return *code;
}

}  // namespace host::sdl
