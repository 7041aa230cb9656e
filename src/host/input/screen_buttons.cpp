#include "host/input/screen_buttons.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

#include "host/host.h"
#include "host/scene_object.h"

namespace host {

namespace {

std::string lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s;
}

bool clickable(const SceneObject& o) { return o.ui() && o.ui()->hasButton && o.ui()->button.interactable; }

bool labelled(const SceneObject& o, const std::vector<std::string>& words) {
  std::string text = lower(o.ui()->text.text + " " + o.name());
  for (const auto& w : words)
    if (text.find(w) != std::string::npos) return true;
  return false;
}

}  // namespace

// Asked every frame by the menus, so it compares in place.
SceneObject* pauseButton(const std::vector<SceneObject*>& shown) {
  constexpr std::string_view kPause = "paus";
  auto same = [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; };
  for (SceneObject* o : shown) {
    const std::string& name = o->name();
    bool paus = std::search(name.begin(), name.end(), kPause.begin(), kPause.end(), same) != name.end();
    if (clickable(*o) && paus) return o;
  }
  return nullptr;
}

SceneObject* backButton(const std::vector<SceneObject*>& shown) {
  static const std::vector<std::string> kBack = {"volver", "atras", "cerrar"}, kMenu = {"menú", "menu"};
  for (const auto* words : {&kBack, &kMenu})
    for (SceneObject* o : shown)
      if (clickable(*o) && labelled(*o, *words)) return o;
  return nullptr;
}

SceneObject* escapeButton(const std::vector<SceneObject*>& shown) {
  if (SceneObject* p = pauseButton(shown)) return p;
  return backButton(shown);
}

SceneObject* awayPauseButton(Host& host, const std::vector<SceneObject*>& shown) {
  return host.time().timeScale() > 0 ? pauseButton(shown) : nullptr;
}

void tapButton(Host& host, SceneObject* button) {
  if (!button) return;
  host.queueUi({UiEvent::Kind::Press, ObjectRef(*button)});
  host.queueUi({UiEvent::Kind::Release, ObjectRef(*button)});
  host.queueUi({UiEvent::Kind::Click, ObjectRef(*button)});
}

}  // namespace host
