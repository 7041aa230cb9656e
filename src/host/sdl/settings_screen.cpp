#include "host/sdl/settings_screen.h"

#include <cmath>
#include <string>

#include "host/scene_object.h"

namespace host::sdl {

namespace {

/// One control: shows `value` when its object is new or the setting changed elsewhere, else takes
/// the slider's value into it.
bool follow(Host& host, const char* id, SettingControl& c, int& value) {
  SceneObject* o = host.find(id);
  if (!o || !o->ui() || !o->ui()->hasSlider) {
    c.seen = {};
    return false;
  }
  UiSlider& slider = o->ui()->slider;
  if (c.seen.get() != o || c.shown != value) {
    c.seen = ObjectRef(*o);
    c.shown = value;
    slider.setValue(static_cast<float>(value));
    return false;
  }
  int now = static_cast<int>(std::lround(slider.value));
  if (now == value) return false;
  value = c.shown = now;
  return true;
}

/// A switch: a setting of two values (`on` and the default) shown as a slider from 0 to 1.
template <class T>
bool followSwitch(Host& host, const char* id, SettingControl& c, T& setting, T on) {
  int v = setting == on ? 1 : 0;
  bool changed = follow(host, id, c, v);
  if (changed) setting = v ? on : T{};
  return changed;
}

void writeValue(Host& host, const char* id, int value) {
  if (SceneObject* o = host.find(id); o && o->ui()) o->ui()->text.text = std::to_string(value);
}

}  // namespace

bool SettingsScreen::sync(Host& host, Settings& s) {
  bool changed = follow(host, "volumen_musica", music_, s.musicVolume);
  changed |= follow(host, "volumen_efectos", effects_, s.effectsVolume);
  changed |= followSwitch(host, "reducir_destellos", flashing_, s.reduceFlashing, true);
  changed |= followSwitch(host, "giro_botones", steering_, s.steering, Steering::Buttons);
  changed |= followSwitch(host, "pantalla_completa", fullscreen_, s.fullscreen, true);
  changed |= follow(host, "tactil_tamano", touchSize_, s.touch.size);
  changed |= follow(host, "tactil_opacidad", touchOpacity_, s.touch.opacity);
  changed |= followSwitch(host, "tactil_zurdo", leftHanded_, s.touch.leftHanded, true);
  writeValue(host, "musica_valor", s.musicVolume);
  writeValue(host, "efectos_valor", s.effectsVolume);
  return changed;
}

}  // namespace host::sdl
