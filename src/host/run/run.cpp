#include "host/run/run.h"

#include <ostream>

#include "host/files/file_writer.h"
#include "host/input/input_recorder.h"
#include "host/input/key_words.h"
#include "host/input/scripted_ads.h"
#include "host/input/tilt.h"
#include "host/run/test_ads.h"
#include "host/screen/edit_view.h"
#include "host/screen/input_device.h"
#include "host/system/stop_signal.h"
#include "host/texts.h"
#include "host/texts/outside_text.h"

namespace host {

Run::Run(Host& host, std::string assetsRoot, RunOptions options, Platform& platform, std::ostream& err)
    : host_(host),
      assetsRoot_(std::move(assetsRoot)),
      options_(std::move(options)),
      platform_(platform),
      err_(err),
      settingsScreen_(assetsRoot_),
      input_(*this) {}

Run::~Run() = default;

ExitCode Run::refuse(const std::string& why) {
  err_ << "llavero: " << outsideText(why, kMostShown) << "\n";
  return ExitCode::refused;
}

std::optional<ExitCode> Run::start() {
  std::string why;
  std::vector<ScriptEvent> events;
  if (!options_.script.empty() && !readScriptFile(options_.script, events, why)) return refuse(why);
  if (!platform_.ready(why)) return refuse(why);
  playerFolder_ = platform_.useSaveFolder(host_.storage(), options_.dataDir, host_.log());
  host_.storage().useWriter(std::make_unique<FileWriter>(platform_.writerPolicy()));
  if (options_.recorder && !options_.recorder->open(host_.storage().dataDirectory(), options_.script, why))
    return refuse(why);
  host_.setObserver(options_.recorder);
  if (!useSettings(why)) return refuse(why);
  useLanguage(host_.texts(), host_.log(), assetsRoot_,
              chooseLanguage(options_.language, settings_.language, options_.systemLanguages));
  if (!platform_.open(host_, settings_, why)) return refuse(why);
  // A script scripts its ad results too.
  host_.setAdService(options_.script.empty() ? platform_.ads() : std::make_unique<ScriptedAds>());
  platform_.settingsChanged(settings_);
  if (!options_.startScene.empty() && !host_.loadNow(options_.startScene)) return ExitCode::refused;  // the log said why
  if (!options_.script.empty()) attach(std::move(events));
  else begin();
  return std::nullopt;
}

void Run::attach(std::vector<ScriptEvent> script) {
  script_.emplace(host_, std::move(script), [this](const InputEdge& e) { input_.route(e); });
  begin();
}

void Run::begin() {
  ads_ = dynamic_cast<TestAds*>(&host_.ads());
  if (EditView* edit = options_.edit)
    input_.takeFirst([this, edit](const InputEdge& e) { return edit->take(host_, e, input_.canvas(), shown()); });
  menu_.update(host_);
  if (InputRecorder* r = options_.recorder) r->useKeyMap(settings_.keys);
  host_.texts().setWords(actionWords(settings_.keys));
  const bool fixed = !platform_.realTime() || options_.fixedFrames || options_.replay();
  const bool waits = !platform_.pacedFrames() && !options_.replay() && (platform_.realTime() || options_.watch);
  pacing_.emplace(fixed ? options_.dt : 0, fixed ? 1 / options_.dt : platform_.refreshRate(), waits, platform_.realTime());
  pacing_->setWaiter([this](Pacing::Clock::time_point until) { platform_.waitUntil(until); });
}

/// The player's settings with the command line's changes, which are kept.
bool Run::useSettings(std::string& why) {
  const Settings stored = playerFolder_ ? loadSettings(host_.storage().dataDirectory(), host_.log()) : Settings{};
  settings_ = stored;
  for (auto& [name, value] : options_.settings)
    if (!applySetting(settings_, name, value, why)) return false;
  settings_.fullscreen = options_.fullscreen.value_or(stored.fullscreen);
  if (!(settings_ == stored)) keepSettings();
  return true;
}

std::optional<ExitCode> Run::frame() {
  if (int signal = stopSignal()) return stoppedBy(signal);
  input_.startFrame();
  switch (platform_.events(input_)) {
    case NextFrame::Quit: return ExitCode::ok;
    case NextFrame::Skip: pacing_->restart(); return std::nullopt;
    case NextFrame::Play: break;
  }
  return play(pacing_->begin());
}

// A script cut short by the frames would pass whatever its later lines expect.
ExitCode Run::framesPlayed() {
  if (!script_ || script_->done()) return ExitCode::ok;
  const ScriptEvent& e = script_->next();
  err_ << "script not finished: line " << e.line << " (at " << e.time << " s) was not reached in "
       << frames_ << " frames\n";
  return ExitCode::failed;
}

std::optional<ExitCode> Run::play(float dt) {
  const PlayedFrame played{pacing_->began(), adShowing() == nullptr};
  if (options_.watch) {
    ContentChanges changes;
    if (options_.watch(changes)) platform_.contentChanged(changes);
  }
  menu_.advance(host_, dt);
  if (script_ && !script_->applyDue()) {
    err_ << "expectation failed: " << outsideText(script_->failure(), kMostShown) << "\n";
    return ExitCode::failed;
  }
  updateTilt();
  // The test ad on screen plays instead of the game.
  if (TestAds* ad = adShowing()) {
    ad->advance(dt);
  } else if (!(options_.edit && options_.edit->holding())) {  // a drag holds the world still
    const double before = host_.time().realTime();
    host_.frame(dt);
    // The host caps a long frame; script time follows the clock the game saw.
    if (script_) script_->played(host_.time().realTime() - before);
  }
  shownStale_ = true;
  syncWithGame();
  // The menu follows what the frame left, for the drawing and for the input before the next frame.
  menu_.update(host_);
  ++frames_;
  played_ += dt;
  std::optional<ExitCode> code = platform_.present(*this, played);
  // At rest only while nothing moves on its own: no game time, no test ad, no held menu direction.
  const bool stopped = host_.time().timeScale() == 0 && !adShowing() && !menu_.repeating();
  pacing_->shown(platform_.showedNew(), stopped);
  return code;
}

const std::vector<SceneObject*>& Run::shown() {
  if (shownStale_) {
    shownObjects(host_, shown_);
    forDevice(shown_, input_.device());
    shownStale_ = false;
  }
  return shown_;
}

TestAds* Run::adShowing() const { return ads_ && ads_->showing() ? ads_ : nullptr; }

void Run::updateTilt() {
  TiltSources s;
  s.stickX = platform_.stickX();
  s.hasSensor = script_ ? script_->tilt(s.sensor) : platform_.tilt(s.sensor);
  tiltArrived_ |= s.hasSensor;
  steering_.update(host_, settings_.steering, tiltArrived_);
  s.left = input_.held(Key::Left) || steering_.left();
  s.right = input_.held(Key::Right) || steering_.right();
  host_.input().setAccelerometer(chooseTilt(s));
}

// What the game's frame asked of the run: settings, bindings and the touch layout changed on its
// screens, vibrations.
void Run::syncWithGame() {
  if (settingsScreen_.sync(host_, settings_)) {
    platform_.settingsChanged(settings_);
    keepSettings();
  }
  if (controls_.sync(host_, settings_.keys)) rebound();
  if (touchEditor_.sync(host_, settings_.touch)) keepSettings();
  platform_.vibrate(host_.input().takeVibrations());
}

// A key held across a change of its binding would be let go as another action.
void Run::rebound() {
  if (InputRecorder* r = options_.recorder) r->useKeyMap(settings_.keys);
  input_.releaseKeys();
  keepSettings();
}

// The prompts name the player's bindings as they are now.
void Run::keepSettings() {
  host_.texts().setWords(actionWords(settings_.keys));
  Storage& storage = host_.storage();
  if (playerFolder_ && storage.notSaving().empty() && saveSettings(storage.dataDirectory(), settings_, host_.log()))
    platform_.settingsWritten();
}

void Run::setFullscreen(bool on) {
  settings_.fullscreen = on;
  keepSettings();
}

void Run::deviceChanged(InputDevice device) {
  shownStale_ = true;
  platform_.deviceChanged(device);
}

std::optional<ExitCode> runGame(Host& host, const std::string& assetsRoot, const RunOptions& options, Platform& platform,
                                std::ostream& err) {
  auto run = std::make_unique<Run>(host, assetsRoot, options, platform, err);
  std::optional<ExitCode> code = run->start();
  if (!code) {
    code = platform.loop(*run);
    if (!code) {
      (void)run.release();  // the display calls the frames from now on, for the life of the page
      return std::nullopt;
    }
    code = platform.finish(*code);
  }
  host.storage().flush();  // the window is closed or a stop signal came: the last save lands first
  return code;
}

}  // namespace host
