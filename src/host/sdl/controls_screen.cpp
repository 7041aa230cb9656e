/*
 * Lets the player rebind keys and pad buttons from a controls scene, one awaited press at a time.
 * The button handlers only record what was clicked; sync turns that into a reset or a wait and
 * rewrites the texts from the key map. While a wait is open, key and padButton take the next
 * press, bind it and tell which action lost it. Slot -1 stands for the pad button throughout, 0
 * and 1 for the two keys.
 */
#include "host/sdl/controls_screen.h"

#include "host/key_names.h"
#include "host/scene_object.h"

namespace host::sdl {

namespace {

/// The action's word in the screen's ids. Not the settings' names: an id holding "pause" would be
/// taken for the pause button.
std::string word(Action a) {
  // Indexed by the action's value, so the order must follow the enum. An action added without a
  // word would leave a null entry here, from which no std::string can be built.
  static const char* const kWords[kActionCount] = {"izquierda", "derecha", "salto", "disparo",
                                                   "parada", "giro_izquierda", "giro_derecha"};
  return kWords[static_cast<int>(a)];
}

// Slots count from 0 in the code and from 1 in the ids: slot 0 of "salto" is "tecla_salto_1".
std::string keyId(Action a, int slot) { return "tecla_" + word(a) + "_" + std::to_string(slot + 1); }
std::string padId(Action a) { return "mando_" + word(a); }

void setText(Host& host, const std::string& id, const std::string& text) {
  if (SceneObject* o = host.find(id); o && o->ui()) o->ui()->text.text = text;
}

/// The action's name as the screen writes it, else as the settings do.
std::string label(Host& host, Action a) {
  SceneObject* o = host.find("accion_" + word(a));
  return o && o->ui() && !o->ui()->text.text.empty() ? o->ui()->text.text : actionName(a);
}

/// A name as the player reads it, from a table of the names that read better otherwise.
template <size_t N>
std::string shownAs(const std::string& name, const std::pair<const char*, const char*> (&labels)[N]) {
  for (auto& [from, to] : labels)
    if (name == from) return to;
  return name;
}

/// A key as its keycap shows it.
std::string keyLabel(const std::string& key) {
  static const std::pair<const char*, const char*> kLabels[] = {
      {"Space", "Espacio"}, {"Left", "←"},      {"Right", "→"},    {"Up", "↑"},          {"Down", "↓"},
      {"Escape", "Esc"},    {"Return", "Intro"}, {"Backspace", "Retroceso"}, {"Tab", "Tab"},
      {"Left Shift", "Mayús izq."}, {"Right Shift", "Mayús der."}, {"Left Ctrl", "Ctrl izq."},
      {"Right Ctrl", "Ctrl der."}, {"Left Alt", "Alt"}, {"Right Alt", "Alt Gr"}, {"Delete", "Supr"},
  };
  return shownAs(key, kLabels);
}

/// A pad button as the pad's face shows it.
std::string padLabel(const std::string& button) {
  static const std::pair<const char*, const char*> kLabels[] = {
      {"a", "A"},       {"b", "B"},        {"x", "X"},        {"y", "Y"},         {"dpleft", "Cruceta ←"},
      {"dpright", "Cruceta →"}, {"dpup", "Cruceta ↑"}, {"dpdown", "Cruceta ↓"}, {"leftshoulder", "LB"},
      {"rightshoulder", "RB"}, {"start", "Start"}, {"back", "Back"}, {"leftstick", "L3"}, {"rightstick", "R3"},
  };
  return shownAs(button, kLabels);
}

constexpr const char* kWaiting = "…";
constexpr const char* kNone = "—";

}  // namespace

// The handlers capture this, so this object must outlive the buttons that hold them. They set only
// clicked_ and reset_, leaving the key map and the texts to the next sync.
void ControlsScreen::listen(Host& host) {
  for (int i = 0; i < kActionCount; ++i) {
    Action a = static_cast<Action>(i);
    for (int slot = -1; slot < 2; ++slot) {
      SceneObject* o = host.find(slot < 0 ? padId(a) : keyId(a, slot));
      if (o && o->ui()) o->ui()->button.onClick.add([this, a, slot] { clicked_ = Wait{a, slot}; });
    }
  }
  if (SceneObject* o = host.find("restablecer"); o && o->ui()) o->ui()->button.onClick.add([this] { reset_ = true; });
}

void ControlsScreen::tell(Host& host, const std::string& text) { setText(host, "controles_aviso", text); }

std::string ControlsScreen::moved(Host& host, const std::string& name, std::optional<Action> from, Action to) {
  std::string text = name + ": " + label(host, to);
  if (from) text += " (ya no «" + label(host, *from) + "»)";
  return text;
}

bool ControlsScreen::sync(Host& host, KeyMap& keys) {
  if (!host.find("restablecer")) {
    // Forgetting the scene makes the next appearance attach its handlers again, and dropping the
    // wait keeps a press made outside this screen from being bound.
    scene_ = -1;
    wait_.reset();
    return false;
  }
  // Handlers are added once for each scene entered; adding them on every call would pile them up.
  // Clicks left from an earlier scene are dropped.
  if (scene_ != host.scenesEntered()) {
    scene_ = host.scenesEntered();
    wait_.reset();
    clicked_.reset();
    reset_ = false;
    listen(host);
  }
  bool changed = false;
  if (reset_) {
    reset_ = false;
    wait_.reset();
    // Compared before the overwrite, so resetting a map that already holds the defaults reports no
    // change.
    changed = !(keys == KeyMap());
    keys = KeyMap();
    tell(host, "Controles como al principio");
  }
  if (clicked_) {
    // A new click replaces a wait still open; the loop below then puts the earlier slot's bound
    // name back.
    wait_ = std::exchange(clicked_, std::nullopt);
    tell(host, (wait_->slot < 0 ? "Pulsa el botón del mando para «" : "Pulsa la tecla para «") + label(host, wait_->action) +
                   "» (Esc cancela)");
  }
  for (int i = 0; i < kActionCount; ++i) {
    Action a = static_cast<Action>(i);
    const Binding& b = keys[a];
    for (int slot = 0; slot < 2; ++slot)
      setText(host, keyId(a, slot), slot < static_cast<int>(b.keys.size()) ? keyLabel(b.keys[slot]) : kNone);
    setText(host, padId(a), b.pad.empty() ? kNone : padLabel(b.pad));
  }
  // Has to follow the loop, which has just written the bound name into this same slot.
  if (wait_) setText(host, wait_->slot < 0 ? padId(wait_->action) : keyId(wait_->action, wait_->slot), kWaiting);
  return changed;
}

bool ControlsScreen::key(Host& host, const std::string& name, KeyMap& keys) {
  if (!wait_) return false;
  if (name == "Escape") {
    wait_.reset();
    tell(host, "Sin cambios");
    return false;
  }
  std::string spelled;
  // Reached with a pad button awaited, where no key will do, or with a key that keyNamed refuses.
  if (wait_->slot < 0 || !keyNamed(name, spelled)) {
    // Still waiting: the player may try another.
    tell(host, wait_->slot < 0 ? "Pulsa un botón del mando (Esc cancela)" : "Esa tecla no se puede usar (Esc cancela)");
    return false;
  }
  // Taking the wait out closes it, so the key after this one is not bound as well.
  Wait w = *std::exchange(wait_, std::nullopt);
  std::optional<Action> from = keys.bindKey(w.action, static_cast<size_t>(w.slot), spelled);
  tell(host, moved(host, keyLabel(spelled), from, w.action));
  return true;
}

bool ControlsScreen::padButton(Host& host, const std::string& name, KeyMap& keys) {
  // Pad presses count only for slot -1; during a key wait they are ignored and the wait goes on.
  if (!wait_ || wait_->slot >= 0) return false;
  Wait w = *std::exchange(wait_, std::nullopt);
  std::string spelled;
  if (!padButtonNamed(name, spelled)) return false;
  std::optional<Action> from = keys.bindPad(w.action, spelled);
  tell(host, moved(host, padLabel(spelled), from, w.action));
  return true;
}

}  // namespace host::sdl
