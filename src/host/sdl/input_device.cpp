/*
 * Fits the picture to the input device in use. With touch, the objects, sprite names and text pass
 * through unchanged; with any other device, touch controls are left out and phone hints are
 * swapped for key ones.
 */
#include "host/sdl/input_device.h"

#include <utility>

#include "host/scene_object.h"

namespace host::sdl {

// Walks up from the object itself, so anything nested under a matching parent counts too.
bool isTouchControl(const SceneObject& o) {
  for (const SceneObject* p = &o; p; p = p->parent())
    if (p->name() == "controls" || p->name() == "girar") return true;
  return false;
}

std::vector<SceneObject*> forDevice(const std::vector<SceneObject*>& shown, InputDevice device) {
  if (device == InputDevice::Touch) return shown;
  std::vector<SceneObject*> out;
  out.reserve(shown.size());
  for (SceneObject* o : shown)
    if (!isTouchControl(*o)) out.push_back(o);
  return out;
}

// Only an exact name is swapped: "ch2/hint_tilt" gives "ch2/hint_keys".
std::string deviceSprite(const std::string& sprite, InputDevice device) {
  static const std::pair<const char*, const char*> kKeyPictures[] = {{"ch2/hint_tilt", "ch2/hint_keys"},
                                                                     {"ch2/ui_aire", "ch2/ui_aire_keys"}};
  if (device == InputDevice::Touch) return sprite;
  for (auto& [phone, keys] : kKeyPictures)
    if (sprite == phone) return keys;
  return sprite;
}

std::string deviceWording(const std::string& text, InputDevice device) {
  static const std::string kTilt = "inclina el teléfono";
  static const std::string kKeys = "usa ← → o el stick";
  if (device == InputDevice::Touch) return text;
  std::string out = text;
  // The search resumes past the inserted text, whose byte length differs from the phrase it
  // replaced.
  for (auto at = out.find(kTilt); at != std::string::npos; at = out.find(kTilt, at + kKeys.size()))
    out.replace(at, kTilt.size(), kKeys);
  return out;
}

}  // namespace host::sdl
