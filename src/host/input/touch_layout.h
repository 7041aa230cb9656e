#pragma once
// How the player laid out the on-screen touch buttons: their size, how opaque they are, a
// left-handed swap (jump and fire on the left, the arrows on the right), and where they dragged
// single buttons. Kept in settings.ini; the window lays the buttons out by it (host/screen/ui_layout.h).
#include <functional>
#include <map>
#include <string>

namespace host {

class Host;
class SceneObject;

struct TouchLayout {
  enum Size { Small, Medium, Large };
  static constexpr int kMinOpacity = 20;

  int size = Medium;
  int opacity = 100;  ///< percent, kMinOpacity to 100
  bool leftHanded = false;
  struct Place {
    float x = 0, y = 0;  ///< the button's centre on the 1280x720 design, for the right hand (the left mirrors it)
    bool operator==(const Place&) const = default;
  };
  /// By the button's name (`saltar`, `girar_izq`); looked up by a view of an object's id each frame.
  std::map<std::string, Place, std::less<>> places;
  bool operator==(const TouchLayout&) const = default;

  /// How much larger than designed a button is drawn at this size.
  float scale() const;
};

/// Whether the object is one of the touch controls: "controls", "girar" (the steering buttons) or
/// below them.
bool isTouchControl(const SceneObject& o);
/// Whether the screen is the touch layout's editor (it holds "tactil_editor"), where the touch
/// controls stay in sight and in reach with keys in use, so that keys can move them too.
bool editingTouchLayout(Host& host);

const char* touchSizeName(int size);
bool touchSizeFromName(const std::string& name, int& out);

}  // namespace host
