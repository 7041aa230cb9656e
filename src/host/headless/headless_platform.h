#pragma once
// Headless as a platform of the run (host/run/run.h): no window, no sound, frames of a fixed length
// played as fast as they go (or to the clock while the content is watched), the save folder the
// command line names or the current one, and the services of headless_services.h.
#include <sstream>
#include <string>
#include <vector>

#include "host/input/input_script.h"
#include "host/run/platform.h"
#include "host/run/run.h"

namespace host::headless {

class HeadlessPlatform : public Platform {
 public:
  /// Plays `frames` frames, or with -1 the script's lines and one frame after the last.
  explicit HeadlessPlatform(int frames = -1, WriterPolicy writer = WriterPolicy::Thread)
      : frames_(frames), writer_(writer) {}

  /// The folder the command line gave is the player's; without one the run saves in the current
  /// folder and plays with the default settings, keeping none.
  bool useSaveFolder(Storage& storage, const std::string& asked, Log& log) override;
  WriterPolicy writerPolicy() const override { return writer_; }
  bool open(Host& host, const Settings& settings, std::string& why) override;
  std::unique_ptr<AdService> ads() override;
  bool realTime() const override { return false; }
  std::optional<ExitCode> loop(Run& run) override;

 private:
  int frames_;
  WriterPolicy writer_;
};

/// A host's running scene played by an input script as a headless run plays it, a frame at a time:
/// for tests, the monkey and benchmarks. Nothing of the start-up happens (no folder, settings or
/// language are chosen, no service installed).
class ScriptedPlay {
 public:
  /// `edit`: the edit view over the game, as a watched run has it.
  explicit ScriptedPlay(Host& host, std::vector<ScriptEvent> events = {}, EditView* edit = nullptr);
  /// Plays `frames` frames of `dt`; false at the first failed expectation (see failure()).
  bool run(int frames, float dt);
  /// Plays until the script's last line has been applied, and `extraFrames` more.
  bool runScript(float dt, int extraFrames = 1);
  void push(ScriptEvent e) { run_.script()->push(std::move(e)); }
  /// Plays with a player's settings: their key map, how they steer chapter two.
  void useSettings(const Settings& settings) {
    run_.settings() = settings;
    run_.rebound();
  }
  bool done() const { return run_.script()->done(); }
  const std::string& failure() const { return run_.script()->failure(); }
  double elapsed() const { return run_.script()->elapsed(); }
  Run& game() { return run_; }

 private:
  HeadlessPlatform platform_;
  std::ostringstream err_;
  Run run_;
};

}  // namespace host::headless
