/*
 * Fits what is shown to the device in use: which objects stay in the list, which sprite is drawn
 * and which wording a prompt takes. Each answer follows from the arguments alone.
 */
#include "host/screen/input_device.h"

#include <algorithm>

#include "host/scene_object.h"
#include "host/texts.h"

namespace host {

void forDevice(std::vector<SceneObject*>& shown, InputDevice device) {
  if (device != InputDevice::Keys || (!shown.empty() && editingTouchLayout(shown.front()->host()))) return;
  // The objects left keep their order, which hitTest needs because it searches the list from the
  // back.
  std::erase_if(shown, [](SceneObject* o) { return isTouchControl(*o); });
}

const std::string& deviceSprite(const std::string& sprite, InputDevice device, bool steeringButtons) {
  struct Pictures {
    std::string phone, keys, buttons;
  };
  static const Pictures kPictures[] = {{"ch2/hint_tilt", "ch2/hint_keys", "ch2/hint_buttons"},
                                       {"ch2/ui_aire", "ch2/ui_aire_keys", "ch2/ui_aire_buttons"}};
  if (device == InputDevice::Touch && !steeringButtons) return sprite;
  // Keys win over `steeringButtons`: "ch2/hint_tilt" becomes "ch2/hint_keys" whatever the flag
  // says, and "ch2/hint_buttons" only on touch with it set.
  for (const Pictures& p : kPictures)
    if (sprite == p.phone) return device == InputDevice::Keys ? p.keys : p.buttons;
  return sprite;
}

bool steeringButtonsShown(const std::vector<SceneObject*>& shown) {
  return std::any_of(shown.begin(), shown.end(), [](const SceneObject* o) { return o->name() == "girar"; });
}

const std::string& shownText(const UiText& text, InputDevice device, const Texts& texts) {
  return texts.shown(device == InputDevice::Keys && !text.keys.empty() ? text.keys : text.text);
}

}  // namespace host
