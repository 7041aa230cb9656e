#include "host/screen/settings_screen.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "host/scene_object.h"

namespace host {

namespace {

/// One control: shows `value` when its object is new or the setting changed elsewhere, else takes
/// the slider's value into it.
bool follow(Host& host, SettingControl& c, int& value) {
  SceneObject* o = host.find(c.id);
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
bool followSwitch(Host& host, SettingControl& c, T& setting, T on) {
  int v = setting == on ? 1 : 0;
  bool changed = follow(host, c, v);
  if (changed) setting = v ? on : T{};
  return changed;
}

void writeValue(Host& host, const char* id, int value) {
  if (SceneObject* o = host.find(id); o && o->ui()) o->ui()->text.text = std::to_string(value);
}

}  // namespace

// The button's label is the scene's "Idioma: Español", which each catalog gives in its own words.
bool SettingsScreen::language(Host& host, Settings& s) {
  SceneObject* o = host.find("idioma");
  if (!o || !o->ui() || !o->ui()->hasButton) {
    language_ = {};
    return false;
  }
  if (language_.get() != o) {
    language_ = ObjectRef(*o);
    *languageClicked_ = false;
    o->ui()->button.onClick.add([clicked = languageClicked_] { *clicked = true; });
  }
  if (!*languageClicked_) return false;
  *languageClicked_ = false;
  auto all = shippedLanguages();
  auto at = std::find_if(all.begin(), all.end(), [&](const Language& l) { return host.texts().language() == l.code; });
  const std::string next = at == all.end() || at + 1 == all.end() ? all.front().code : (at + 1)->code;
  useLanguage(host.texts(), host.log(), assetsRoot_, next);
  if (host.texts().language() != next) return false;
  s.language = next;
  return true;
}

bool SettingsScreen::shows(Host& host) const {
  for (const SettingControl* c : {&music_, &effects_, &flashing_, &steering_, &fullscreen_, &touchSize_, &touchOpacity_,
                                  &leftHanded_})
    if (host.find(c->id)) return true;
  return host.find("idioma") || host.find("musica_valor") || host.find("efectos_valor");
}

// Whether a scene holds any of the controls is known when it is entered, so the other scenes' frames
// look up nothing.
bool SettingsScreen::sync(Host& host, Settings& s) {
  if (scene_ != host.scenesEntered()) {
    scene_ = host.scenesEntered();
    screen_ = shows(host);
  }
  if (!screen_) return false;
  bool changed = follow(host, music_, s.musicVolume);
  changed |= follow(host, effects_, s.effectsVolume);
  changed |= followSwitch(host, flashing_, s.reduceFlashing, true);
  changed |= followSwitch(host, steering_, s.steering, Steering::Buttons);
  changed |= followSwitch(host, fullscreen_, s.fullscreen, true);
  changed |= follow(host, touchSize_, s.touch.size);
  changed |= follow(host, touchOpacity_, s.touch.opacity);
  changed |= followSwitch(host, leftHanded_, s.touch.leftHanded, true);
  writeValue(host, "musica_valor", s.musicVolume);
  writeValue(host, "efectos_valor", s.effectsVolume);
  changed |= language(host, s);
  return changed;
}

}  // namespace host
