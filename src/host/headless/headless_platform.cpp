/*
 * Drives a Run without a window: the platform sets up the save folder and services, then loop()
 * repeats frame() and pace() until a frame yields an exit code or the frames or script run out.
 * ScriptedPlay skips that set-up and calls play() on its own Run directly.
 */
#include "host/headless/headless_platform.h"

#include "host/headless/headless_services.h"
#include "host/input/scripted_ads.h"
#include "host/system/stop_signal.h"

namespace host::headless {

bool HeadlessPlatform::useSaveFolder(Storage& storage, const std::string& asked, Log&) {
  if (!asked.empty()) return true;
  storage.setDataDirectory(".");
  return false;
}

bool HeadlessPlatform::open(Host& host, const Settings&, std::string&) {
  host.setVideoService(std::make_unique<TimedVideo>());
  return true;
}

std::unique_ptr<AdService> HeadlessPlatform::ads() { return std::make_unique<ScriptedAds>(); }

std::optional<ExitCode> HeadlessPlatform::loop(Run& run) {
  auto step = [&run] {
    std::optional<ExitCode> code = run.frame();
    run.pace();
    return code;
  };
  if (frames_ >= 0) {
    for (int i = 0; i < frames_; ++i)
      if (std::optional<ExitCode> code = step()) return code;
  } else {
    while (!run.script()->done())
      if (std::optional<ExitCode> code = step()) return code;
    // The loop ends once the last line is applied; this frame lets its effect play out.
    if (std::optional<ExitCode> code = step()) return code;
  }
  // Signal 2 gives 130, ahead of the result of framesPlayed().
  if (int signal = stopSignal()) return stoppedBy(signal);
  return run.framesPlayed();
}

namespace {

/// A run of the scene the host is running already.
RunOptions runningScene(EditView* edit) {
  RunOptions o;
  o.edit = edit;
  return o;
}

}  // namespace

// run_ is declared last, so platform_ and err_ exist when it takes them.
ScriptedPlay::ScriptedPlay(Host& host, std::vector<ScriptEvent> events, EditView* edit)
    : platform_(-1, WriterPolicy::Inline), run_(host, "", runningScene(edit), platform_, err_) {
  run_.attach(std::move(events));
}

// A stop signal ends the run early and still returns true.
bool ScriptedPlay::run(int frames, float dt) {
  for (int i = 0; i < frames && !stopSignal(); ++i)
    if (run_.play(dt)) return false;
  return true;
}

bool ScriptedPlay::runScript(float dt, int extraFrames) {
  while (!done() && !stopSignal())
    if (!run(1, dt)) return false;
  return run(extraFrames, dt);
}

}  // namespace host::headless
