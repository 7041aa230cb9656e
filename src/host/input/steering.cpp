/*
 * Decides each frame whether the on-screen steering buttons are shown, then reads whether they are
 * held. update does both in that order, and left and right return its last result. A scene without
 * the group object reports neither button held.
 */
#include "host/input/steering.h"

#include "host/host.h"
#include "host/scene_object.h"

namespace host {

namespace {

constexpr const char* kSteeringNames[] = {"tilt", "buttons"};

bool held(Host& host, const char* id) {
  SceneObject* o = host.find(id);
  // A button hidden while held counts as let go.
  return o && o->shownInHierarchy() && o->ui() && o->ui()->button.held;
}

void showIf(SceneObject* o, bool on) {
  if (!o || o->shown() == on) return;
  if (on)
    o->show();
  else
    o->hide();
}

}  // namespace

const char* steeringName(Steering s) { return kSteeringNames[static_cast<int>(s)]; }

bool steeringFromName(const std::string& name, Steering& out) {
  for (int i = 0; i < 2; ++i)
    if (name == kSteeringNames[i]) {
      out = static_cast<Steering>(i);
      return true;
    }
  return false;
}

void SteeringButtons::update(Host& host, Steering mode, bool tiltArrived) {
  left_ = right_ = false;
  SceneObject* group = host.find("girar");
  if (!group) return;
  // A newly entered scene starts the wait again from zero.
  if (scene_ != host.scenesEntered()) {
    scene_ = host.scenesEntered();
    waited_ = 0;
  }
  // The buttons belong with the level's touch controls: paused or in a cut scene they go too.
  SceneObject* controls = host.find("controls");
  bool playing = controls && controls->shownInHierarchy();
  // Only frames with the controls shown count towards the wait, so a pause does not bring the
  // buttons nearer.
  if (playing) waited_ += host.time().frameTime();
  bool missing = mode == Steering::Tilt && !tiltArrived && waited_ >= kNoTiltWait;
  bool wanted = playing && (mode == Steering::Buttons || missing);
  showIf(group, wanted);
  showIf(host.find("girar_aviso"), missing);
  left_ = held(host, "girar_izq");
  right_ = held(host, "girar_der");
}

}  // namespace host
