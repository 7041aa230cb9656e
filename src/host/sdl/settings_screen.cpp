#include "host/sdl/settings_screen.h"

#include <cmath>

#include "host/scene_object.h"

namespace host::sdl {

namespace {

/// One control: shows `value` when its object is new, else takes the slider's value into it.
bool follow(Host& host, const char* id, ObjectRef& seen, int& value) {
  SceneObject* o = host.find(id);
  if (!o || !o->ui() || !o->ui()->hasSlider) {
    seen = {};
    return false;
  }
  UiSlider& slider = o->ui()->slider;
  if (seen.get() != o) {
    seen = ObjectRef(*o);
    slider.setValue(static_cast<float>(value));
    return false;
  }
  int now = static_cast<int>(std::lround(slider.value));
  if (now == value) return false;
  value = now;
  return true;
}

}  // namespace

bool SettingsScreen::sync(Host& host, Settings& s) {
  int flashing = s.reduceFlashing ? 1 : 0;
  bool changed = follow(host, "volumen_musica", music_, s.musicVolume);
  changed |= follow(host, "volumen_efectos", effects_, s.effectsVolume);
  changed |= follow(host, "reducir_destellos", flashing_, flashing);
  s.reduceFlashing = flashing != 0;
  return changed;
}

}  // namespace host::sdl
