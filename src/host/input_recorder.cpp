#include "host/input_recorder.h"


#include "host/compat.h"
#include "host/scene_object.h"

namespace host {

namespace {

template <class T>
std::string exact(T v) {
  char buf[40];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

}  // namespace

InputRecorder::InputRecorder(const std::string& path, const std::string& scene) : out_(path) {
  out_ << "# A recorded session. Replay from the save it started with:\n"
       << "#   llavero --headless --scene " << scene << " --data-dir DIR --script FILE\n";
  out_.flush();
}

InputRecorder::~InputRecorder() {
  flush();
  // A replay runs one frame past its last line, so the line that closes it sits one frame early.
  if (!previous_.empty()) out_ << previous_ << " expect scene " << previousScene_ << "\n";
}

void InputRecorder::add(const std::string& event) { frame_.push_back(time_ + " " + event); }

void InputRecorder::flush() {
  for (auto& l : frame_) out_ << l << "\n";
  if (!frame_.empty()) out_.flush();
  frame_.clear();
}

void InputRecorder::beginFrame(double time, const Input& input, const std::string& scene) {
  flush();
  if (!scene_.empty()) {
    previous_ = time_;
    previousScene_ = scene_;
  }
  time_ = exact(time);
  scene_ = scene;
  for (int i = 0; i < static_cast<int>(Key::Count); ++i) {
    Key k = static_cast<Key>(i);
    Input::Arrived a = input.arrived(k);
    std::string name = keyName(k);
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
  if (!(t.x == tilt_.x && t.y == tilt_.y && t.z == tilt_.z)) {
    tilt_ = t;
    add("tilt " + exact(t.x) + " " + exact(t.y) + " " + exact(t.z));
  }
}

void InputRecorder::press(const SceneObject& button) { add("hold " + button.name()); }

void InputRecorder::release(const SceneObject& button) { add("release " + button.name()); }

void InputRecorder::click(const SceneObject& button) {
  // A script's click is a press, a release and a click, and skips the press on a held button; fold
  // this frame's press and release of the same button into it.
  const std::string release = time_ + " release " + button.name();
  const std::string hold = time_ + " hold " + button.name();
  if (!frame_.empty() && frame_.back() == release) {
    frame_.pop_back();
    if (!frame_.empty() && frame_.back() == hold) frame_.pop_back();
  }
  add("click " + button.name());
}

void InputRecorder::slider(const SceneObject& slider, float value) { add("slider " + slider.name() + " " + exact(value)); }

void InputRecorder::adResult(ShowResult r) {
  add(std::string("ad ") + (r == ShowResult::Finished ? "finished" : r == ShowResult::Skipped ? "skipped" : "failed"));
}

}  // namespace host
