#pragma once
// Writes a session's input as it reaches the game, as an input script (host/input/input_script.h): keys,
// button presses, releases and clicks by object id, slider values, tilt and ad results, each at the
// unscaled time of the frame that received it. Replayed with frames of the same length, the script
// reaches the same game state. The script is written beside its file and takes its place only when the
// run ends well, so a refused or failed run leaves every file as it was.
#include <memory>
#include <string>
#include <vector>

#include "host/files/file_replace.h"
#include "host/host.h"
#include "host/input/key_map.h"

namespace host {

class InputRecorder : public FrameObserver {
 public:
  /// Will record to `path`; `scene` is the scene the session starts in, named in the file's first lines.
  /// Nothing is opened yet.
  InputRecorder(const std::string& path, const std::string& scene);
  InputRecorder(const InputRecorder&) = delete;
  InputRecorder& operator=(const InputRecorder&) = delete;

  /// Starts the script beside its file. Refused, with nothing opened, when the file is one the run
  /// reads or writes (the save or the settings in `dataDir`, or the `script` being replayed) or is
  /// something other than a regular file.
  bool open(const std::string& dataDir, const std::string& script, std::string& error);
  /// Ends the script with the scene expected where the replay's frames meet the session's last one,
  /// and puts it in place of the file.
  bool finish(std::string& error);

  /// Keys are written as this map names their actions (the first key of each), so a replay under
  /// the same settings presses what the session pressed.
  void useKeyMap(const KeyMap& keys) { keys_ = keys; }

  void frameBegins(double time, const Input& input, const std::string& scene) override;
  void uiTaken(const UiEvent& event, const SceneObject& target) override;
  void adResult(ShowResult r) override;

 private:
  void click(const SceneObject& button);
  void add(const std::string& event);
  std::string nameOf(Key k) const;
  void flush();

  std::string path_, scene_;
  std::unique_ptr<PendingFile> out_;
  std::string time_ = "0";  ///< the frame's time, written so that a script reads it back exactly
  std::vector<std::string> frame_;  ///< this frame's events, written when the next frame begins
  Vec3 tilt_;
  std::string previous_, previousScene_, frameScene_;  ///< the frame before this one, and this one's scene
  KeyMap keys_;
};

}  // namespace host
