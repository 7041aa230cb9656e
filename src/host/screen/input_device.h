#pragma once
// The kind of device the player used last. On-screen touch buttons get out of the way once keys or a
// pad are used and come back at the first touch; prompts name the controls of that device.
#include <string>
#include <vector>

#include "host/input/touch_layout.h"

namespace host {

class SceneObject;
class Texts;
struct UiText;

enum class InputDevice { Touch, Keys };

/// Leaves of the shown objects what the player's device sees: with keys in use, not the touch
/// controls (the objects "controls" and "girar", the steering buttons, and everything below them),
/// but on the touch layout's editor.
/// Nothing is hidden in the scene, so the game and its pause panel see no difference.
void forDevice(std::vector<SceneObject*>& shown, InputDevice device);

/// A picture for the device: the tilting phone of chapter two's hint and of its corner flight sign is
/// drawn as the arrow keys with keys in use, and as the turning buttons while those steer by touch
/// (`steeringButtons`). The answer is `sprite` or a name that lasts.
const std::string& deviceSprite(const std::string& sprite, InputDevice device, bool steeringButtons = false);

/// Whether the turning buttons (the object "girar") are among the shown objects.
bool steeringButtonsShown(const std::vector<SceneObject*>& shown);

/// A text as the player reads it: in their language and, for a prompt with a wording for keys, in
/// the words of the device in use.
const std::string& shownText(const UiText& text, InputDevice device, const Texts& texts);

}  // namespace host
