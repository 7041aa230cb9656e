#include "host/sdl/gamepads.h"

#include <SDL.h>

#include <cstdlib>

#include "host/input/key_names.h"
#include "host/run/input_router.h"
#include "host/services.h"

namespace host::sdl {

namespace {

constexpr float kAxisMax = 32767.0f;
constexpr float kGravity = 9.80665f;
/// A stick pushed this far (of 32767) puts the game on keys.
constexpr int kPadInputAxis = 16000;

}  // namespace

Gamepads::~Gamepads() {
  for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
}

void Gamepads::add(int deviceIndex) {
  SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
  if (!pad) return;
  int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
  // SDL counts opens: a pad already in the map comes back with one more reference, which this
  // close drops while the stored pointer stays open.
  if (pads_.count(id)) {
    SDL_GameControllerClose(pad);
    return;
  }
  pads_[id] = pad;
  if (SDL_GameControllerHasSensor(pad, SDL_SENSOR_ACCEL)) SDL_GameControllerSetSensorEnabled(pad, SDL_SENSOR_ACCEL, SDL_TRUE);
  const char* name = SDL_GameControllerName(pad);
  log_.info(std::string("game controller connected: ") + (name ? name : "unnamed"));
}

void Gamepads::remove(int instanceId, InputRouter& input) {
  auto it = pads_.find(instanceId);
  if (it == pads_.end()) return;
  SDL_GameControllerClose(it->second);
  pads_.erase(it);
  // Keys held on the pad that went away must not stay held.
  input.keys().releaseAll(kPadButton);
  input.keys().releaseAll(kPadStick);
  stick_ = 0;
  left_ = {};
  rightX_ = 0;
  hasSensor_ = false;
}

void Gamepads::handle(const SDL_Event& e, InputRouter& input) {
  switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED: add(e.cdevice.which); break;
    case SDL_CONTROLLERDEVICEREMOVED: remove(e.cdevice.which, input); break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      InputEdge edge;
      edge.kind = InputEdge::Kind::PadButton;
      edge.name = padButtonName(e.cbutton.button);
      edge.down = e.type == SDL_CONTROLLERBUTTONDOWN;
      input.route(edge);
      break;
    }
    case SDL_CONTROLLERAXISMOTION: {
      // A stick pushed far is the player using the pad, not a resting stick drifting.
      if (std::abs(e.caxis.value) > kPadInputAxis) input.useDevice(InputDevice::Keys);
      float v = e.caxis.value / kAxisMax;
      if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) {
        stick_ = stickDirection(v, stick_);
        input.keys().set(Key::A, kPadStick, stick_ < 0);
        input.keys().set(Key::D, kPadStick, stick_ > 0);
        left_.x = v;
      } else if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
        left_.y = v;
      } else if (e.caxis.axis == SDL_CONTROLLER_AXIS_RIGHTX) {
        rightX_ = v;
      }
      if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX || e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
        InputEdge edge;  // a menu's focus follows the left stick
        edge.kind = InputEdge::Kind::Stick;
        edge.at = left_;
        input.route(edge);
      }
      break;
    }
    case SDL_CONTROLLERSENSORUPDATE:
      if (e.csensor.sensor == SDL_SENSOR_ACCEL) {
        // The pad reports the push against gravity (+y up when lying flat); the game reads the pull
        // of gravity in screen axes as a phone held in landscape gives it.
        const float* a = e.csensor.data;
        sensor_ = {-a[0] / kGravity, -a[2] / kGravity, -a[1] / kGravity};
        hasSensor_ = true;
      }
      break;
    default: break;
  }
}

void Gamepads::rumble(long vibrations) {
  if (vibrations <= 0) return;
  for (auto& [id, pad] : pads_) SDL_GameControllerRumble(pad, 0xA000, 0xC000, 200);
}

bool Gamepads::sensorTilt(Vec3& out) const {
  // `out` stays untouched without a reading; updateTilt() then offers it to the platform.
  if (hasSensor_) out = sensor_;
  return hasSensor_;
}

}  // namespace host::sdl
