#include "host/screen/controls_screen.h"

#include "host/input/key_names.h"
#include "host/input/key_words.h"
#include "host/scene_object.h"
#include "host/texts.h"

namespace host {

namespace {

/// The action's word in the screen's ids. Not the settings' names: an id holding "pause" would be
/// taken for the pause button.
std::string word(Action a) {
  static const char* const kWords[kActionCount] = {"izquierda", "derecha", "salto", "disparo",
                                                   "parada", "giro_izquierda", "giro_derecha"};
  return kWords[static_cast<int>(a)];
}

/// The bindings' ids, made once: every frame looks each of them up.
struct BindingIds {
  std::string keys[kActionCount][2], pads[kActionCount];
  BindingIds() {
    for (int i = 0; i < kActionCount; ++i) {
      const std::string w = word(static_cast<Action>(i));
      for (int slot = 0; slot < 2; ++slot) keys[i][slot] = "tecla_" + w + "_" + std::to_string(slot + 1);
      pads[i] = "mando_" + w;
    }
  }
};

const BindingIds& bindingIds() {
  static const BindingIds ids;
  return ids;
}

const std::string& keyId(Action a, int slot) { return bindingIds().keys[static_cast<int>(a)][slot]; }
const std::string& padId(Action a) { return bindingIds().pads[static_cast<int>(a)]; }

void setText(Host& host, const std::string& id, const std::string& text) {
  if (SceneObject* o = host.find(id); o && o->ui()) o->ui()->text.text = text;
}

/// The action's name as the screen writes it, else as the settings do.
std::string label(Host& host, Action a) {
  SceneObject* o = host.find("accion_" + word(a));
  return o && o->ui() && !o->ui()->text.text.empty() ? o->ui()->text.text : actionName(a);
}

constexpr const char* kWaiting = "…";
constexpr const char* kNone = "—";

}  // namespace

void ControlsScreen::listen(Host& host) {
  for (int i = 0; i < kActionCount; ++i) {
    Action a = static_cast<Action>(i);
    for (int slot = -1; slot < 2; ++slot) {
      SceneObject* o = host.find(slot < 0 ? padId(a) : keyId(a, slot));
      if (o && o->ui()) o->ui()->button.onClick.add([this, a, slot] { clicked_ = Wait{a, slot}; });
    }
  }
  // "restablecer" only asks; its panel's "Sí" puts the keys back.
  if (SceneObject* o = host.find("restablecer_si"); o && o->ui()) o->ui()->button.onClick.add([this] { reset_ = true; });
}

// A notice is written in the player's language, with the action's and key's names in it.
void ControlsScreen::tell(Host& host, const shown::WrittenText& text, const std::string& value) {
  setText(host, text.object, filled(host.texts().shown(text.text), host.texts().shown(value)));
}

std::string ControlsScreen::moved(Host& host, const std::string& name, std::optional<Action> from, Action to) {
  const Texts& t = host.texts();
  std::string now = t.shown(name) + ": " + t.shown(label(host, to));
  if (!from) return now;
  return filled(filled(filled(t.shown(shown::kControlsMoved.text), t.shown(name)), t.shown(label(host, to))),
                t.shown(label(host, *from)));
}

// Whether a scene is this screen is known when it is entered, so the other scenes' frames look up nothing.
bool ControlsScreen::sync(Host& host, KeyMap& keys) {
  if (scene_ != host.scenesEntered()) {
    scene_ = host.scenesEntered();
    wait_.reset();
    clicked_.reset();
    reset_ = false;
    screen_ = host.find("restablecer") != nullptr;
    if (screen_) listen(host);
  }
  if (!screen_) return false;
  bool changed = false;
  if (reset_) {
    reset_ = false;
    wait_.reset();
    changed = !(keys == KeyMap());
    keys = KeyMap();
    tell(host, shown::kControlsReset);
  }
  if (clicked_) {
    wait_ = std::exchange(clicked_, std::nullopt);
    tell(host, wait_->slot < 0 ? shown::kControlsPressPad : shown::kControlsPressKey, label(host, wait_->action));
  }
  for (int i = 0; i < kActionCount; ++i) {
    Action a = static_cast<Action>(i);
    const Binding& b = keys[a];
    for (int slot = 0; slot < 2; ++slot)
      setText(host, keyId(a, slot), slot < static_cast<int>(b.keys.size()) ? keyLabel(b.keys[slot]) : kNone);
    setText(host, padId(a), b.pad.empty() ? kNone : padLabel(b.pad));
  }
  if (wait_) setText(host, wait_->slot < 0 ? padId(wait_->action) : keyId(wait_->action, wait_->slot), kWaiting);
  return changed;
}

bool ControlsScreen::key(Host& host, const std::string& name, KeyMap& keys) {
  if (!wait_) return false;
  if (name == "Escape") {
    wait_.reset();
    tell(host, shown::kControlsUnchanged);
    return false;
  }
  std::string spelled;
  if (wait_->slot < 0 || !keyNamed(name, spelled)) {
    // Still waiting: the player may try another.
    tell(host, wait_->slot < 0 ? shown::kControlsAnyPad : shown::kControlsBadKey);
    return false;
  }
  Wait w = *std::exchange(wait_, std::nullopt);
  std::optional<Action> from = keys.bindKey(w.action, static_cast<size_t>(w.slot), spelled);
  setText(host, shown::kNotice, moved(host, keyLabel(spelled), from, w.action));
  return true;
}

bool ControlsScreen::padButton(Host& host, const std::string& name, KeyMap& keys) {
  if (!wait_ || wait_->slot >= 0) return false;
  Wait w = *std::exchange(wait_, std::nullopt);
  std::string spelled;
  if (!padButtonNamed(name, spelled)) return false;
  std::optional<Action> from = keys.bindPad(w.action, spelled);
  setText(host, shown::kNotice, moved(host, padLabel(spelled), from, w.action));
  return true;
}

}  // namespace host
