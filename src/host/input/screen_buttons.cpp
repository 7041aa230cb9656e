/*
 * Finds the pause and back buttons among the controls on screen by searching their names and
 * labels, and taps a button through the host's UI queue. The lookups walk the caller's list in
 * order, change nothing and give null when no button matches. Only the tap queues events.
 */
#include "host/input/screen_buttons.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "host/host.h"
#include "host/scene_object.h"

namespace host {

// The menus ask these every frame, so they compare in place.
namespace {

constexpr std::string_view kBack[] = {"volver", "atras", "cerrar"}, kMenu[] = {"menú", "menu"};

/// Whether `text` holds `word` (written in lower case) in any case.
bool holds(std::string_view text, std::string_view word) {
  // Only the searched text is lowered, byte by byte; the cast is needed because tolower is
  // undefined for negative chars, which the bytes of accented letters can be.
  auto same = [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; };
  return std::search(text.begin(), text.end(), word.begin(), word.end(), same) != text.end();
}

bool clickable(const SceneObject& o) { return o.ui() && o.ui()->hasButton && o.ui()->button.interactable; }

// Reads o.ui() without a null check, so callers test clickable first.
template <size_t N>
bool labelled(const SceneObject& o, const std::string_view (&words)[N]) {
  for (std::string_view w : words)
    if (holds(o.ui()->text.text, w) || holds(o.name(), w)) return true;
  return false;
}

}  // namespace

bool isPauseButton(const SceneObject& o) { return clickable(o) && holds(o.name(), "paus"); }

bool isBackButton(const SceneObject& o) { return clickable(o) && (labelled(o, kBack) || labelled(o, kMenu)); }

SceneObject* pauseButton(const std::vector<SceneObject*>& shown) {
  for (SceneObject* o : shown)
    if (isPauseButton(*o)) return o;
  return nullptr;
}

SceneObject* backButton(const std::vector<SceneObject*>& shown) {
  // Two passes, so a back or close button wins even over a menu button earlier in the list: of
  // "Menú", "Volver" the second is returned.
  for (SceneObject* o : shown)
    if (clickable(*o) && labelled(*o, kBack)) return o;
  for (SceneObject* o : shown)
    if (clickable(*o) && labelled(*o, kMenu)) return o;
  return nullptr;
}

SceneObject* escapeButton(const std::vector<SceneObject*>& shown) {
  if (SceneObject* p = pauseButton(shown)) return p;
  return backButton(shown);
}

SceneObject* awayPauseButton(Host& host, const std::vector<SceneObject*>& shown) {
  return host.time().timeScale() > 0 ? pauseButton(shown) : nullptr;
}

void tapButton(Host& host, SceneObject* button, bool record) {
  if (!button) return;
  for (auto kind : {UiEvent::Kind::Press, UiEvent::Kind::Release, UiEvent::Kind::Click})
    host.queueUi({kind, ObjectRef(*button), 0, record});
}

}  // namespace host
