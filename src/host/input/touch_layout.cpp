/*
 * Turns the player's button size into a drawing scale and a name and back, and recognises touch
 * controls and the layout editor by object names.
 */
#include "host/input/touch_layout.h"

#include "host/host.h"
#include "host/scene_object.h"

namespace host {

namespace {
constexpr const char* kSizeNames[] = {"small", "medium", "large"};
constexpr float kScales[] = {0.8f, 1.0f, 1.3f};
// Any other number counts as Medium, which keeps both table lookups in bounds: 7 gives scale 1.0.
int known(int size) { return size >= TouchLayout::Small && size <= TouchLayout::Large ? size : TouchLayout::Medium; }
}  // namespace

bool isTouchControl(const SceneObject& o) {
  for (const SceneObject* p = &o; p; p = p->parent())
    if (p->name() == "controls" || p->name() == "girar") return true;
  return false;
}

bool editingTouchLayout(Host& host) { return host.find("tactil_editor") != nullptr; }

float TouchLayout::scale() const { return kScales[known(size)]; }

const char* touchSizeName(int size) { return kSizeNames[known(size)]; }

// An unknown name leaves `out` as it was.
bool touchSizeFromName(const std::string& name, int& out) {
  for (int i = TouchLayout::Small; i <= TouchLayout::Large; ++i)
    if (name == kSizeNames[i]) {
      out = i;
      return true;
    }
  return false;
}

}  // namespace host
