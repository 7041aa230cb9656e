#include "host/screen/input_device.h"

#include <utility>

#include "host/scene_object.h"
#include "host/texts.h"

namespace host {

void forDevice(std::vector<SceneObject*>& shown, InputDevice device) {
  if (device != InputDevice::Keys || (!shown.empty() && editingTouchLayout(shown.front()->host()))) return;
  std::erase_if(shown, [](SceneObject* o) { return isTouchControl(*o); });
}

const std::string& deviceSprite(const std::string& sprite, InputDevice device) {
  static const std::pair<std::string, std::string> kKeyPictures[] = {{"ch2/hint_tilt", "ch2/hint_keys"},
                                                                     {"ch2/ui_aire", "ch2/ui_aire_keys"}};
  if (device == InputDevice::Touch) return sprite;
  for (auto& [phone, keys] : kKeyPictures)
    if (sprite == phone) return keys;
  return sprite;
}

const std::string& shownText(const UiText& text, InputDevice device, const Texts& texts) {
  return texts.shown(device == InputDevice::Keys && !text.keys.empty() ? text.keys : text.text);
}

}  // namespace host
