/*
 * Turns what reaches the game in each frame into lines of an input script. open() must succeed
 * before frames are reported; each frameBegins() then writes the lines gathered for the frame
 * before and sets the time that add() puts on new ones, and finish() writes the rest and commits
 * the file. Lines are held for a frame so that click() can still take some back.
 */
#include "host/input/input_recorder.h"

#include "host/compat.h"
#include "host/files/regular_file.h"
#include "host/scene_object.h"

namespace host {

InputRecorder::InputRecorder(const std::string& path, const std::string& scene) : path_(path), scene_(scene) {}

bool InputRecorder::open(const std::string& dataDir, const std::string& script, std::string& error) {
  // Without a data directory or a replayed script the entry is an empty path, which the loop
  // passes over.
  const std::pair<std::string, const char*> kept[] = {
      {dataDir.empty() ? "" : dataDir + "/" + kSaveFile, "the save file"},
      {dataDir.empty() ? "" : dataDir + "/" + kSettingsFile, "the settings file"},
      {script, "the script being replayed"}};
  for (const auto& [file, what] : kept)
    if (!file.empty() && sameFile(path_, file)) {
      error = "cannot record into '" + path_ + "': it is " + what;
      return false;
    }
  if (notARegularFile(path_)) {
    error = "cannot record into '" + path_ + "': it is not a regular file";
    return false;
  }
  out_ = std::make_unique<PendingFile>(path_);
  if (!out_->ok()) {
    error = "cannot write the recording '" + path_ + "': " + out_->error();
    return false;
  }
  // parseScript() skips lines that start with #, so this heading does not disturb a replay.
  out_->write("# A recorded session. Replay from the save it started with:\n#   llavero --headless --scene " + scene_ +
              " --data-dir DIR --script FILE\n");
  return true;
}

// Needs a successful open(), which makes out_.
bool InputRecorder::finish(std::string& error) {
  flush();
  // A replay runs one frame past its last line, so the line that closes it sits one frame early.
  if (!previous_.empty()) out_->write(previous_ + " expect scene " + previousScene_ + "\n");
  FileStamp written;
  if (out_->commit(written)) return true;
  error = "cannot write the recording '" + path_ + "': " + out_->error();
  return false;
}

// If an action's keys are "A" and then "Left", its key is written as "A" whichever of the two was
// pressed. A key that no action with a listed key uses falls back to its own name.
std::string InputRecorder::nameOf(Key k) const {
  for (int i = 0; i < kActionCount; ++i) {
    auto a = static_cast<Action>(i);
    if (actionKey(a) == k && !keys_[a].keys.empty()) return keys_[a].keys.front();
  }
  return keyName(k);
}

void InputRecorder::add(const std::string& event) { frame_.push_back(time_ + " " + event); }

void InputRecorder::flush() {
  std::string lines;
  for (auto& l : frame_) lines += l + "\n";
  if (!lines.empty()) out_->write(lines);
  frame_.clear();
}

void InputRecorder::frameBegins(double time, const Input& input, const std::string& scene) {
  flush();
  // False on the first frame, so previous_ stays empty until a second one begins.
  if (!frameScene_.empty()) {
    previous_ = time_;
    previousScene_ = frameScene_;
  }
  time_ = shortestText(time);
  frameScene_ = scene;
  // Keys are written in the order of the enum, not of arrival, all with the frame's one time.
  for (int i = 0; i < static_cast<int>(Key::Count); ++i) {
    Key k = static_cast<Key>(i);
    Input::Arrived a = input.arrived(k);
    std::string name = nameOf(k);
    if (a.down && a.up) {
      // Both edges inside one frame: the order is the one that leaves the key as it is now.
      add(a.held ? "release " + name : "press " + name);
      add(a.held ? "press " + name : "release " + name);
    } else if (a.down) {
      add("press " + name);
    } else if (a.up) {
      add("release " + name);
    }
  }
  Vec3 t = input.accelerometer();
  // Written only on a change, because a script's tilt holds until its next tilt line. All three
  // axes are given, since the script reads a missing one as 0.
  if (!(t.x == tilt_.x && t.y == tilt_.y && t.z == tilt_.z)) {
    tilt_ = t;
    add("tilt " + shortestText(t.x) + " " + shortestText(t.y) + " " + shortestText(t.z));
  }
}

void InputRecorder::uiTaken(const UiEvent& event, const SceneObject& target) {
  switch (event.kind) {
    // A script's "press" takes only keys and pad buttons, so a button's press is written as
    // "hold".
    case UiEvent::Kind::Press: add("hold " + target.name()); break;
    case UiEvent::Kind::Release: add("release " + target.name()); break;
    case UiEvent::Kind::Click: click(target); break;
    case UiEvent::Kind::SetSlider: add("slider " + target.name() + " " + shortestText(event.value)); break;
  }
}

void InputRecorder::click(const SceneObject& button) {
  // A script's click is a press, a release and a click, and skips the press on a held button; fold
  // this frame's press and release of the same button into it.
  const std::string release = time_ + " release " + button.name();
  // With "1.5 hold play" and "1.5 release play" last in the frame, both go and "1.5 click play"
  // stays. If the hold came in an earlier frame only the release goes, and the replayed click
  // finds the button held.
  const std::string hold = time_ + " hold " + button.name();
  if (!frame_.empty() && frame_.back() == release) {
    frame_.pop_back();
    if (!frame_.empty() && frame_.back() == hold) frame_.pop_back();
  }
  add("click " + button.name());
}

void InputRecorder::adResult(ShowResult r) {
  add(std::string("ad ") + (r == ShowResult::Finished ? "finished" : r == ShowResult::Skipped ? "skipped" : "failed"));
}

}  // namespace host
