#pragma once
// The "controles" screen, found by object id: for each action (WORD: izquierda, derecha, salto,
// disparo, parada, giro_izquierda, giro_derecha) the buttons "tecla_WORD_1", "tecla_WORD_2" and
// "mando_WORD" show its keys and pad button, and "accion_WORD" its name; "restablecer" asks first and
// its panel's "restablecer_si" restores the defaults; "controles_aviso" says what happens. Clicking a binding waits for the next key or pad button, which takes its place
// (Escape cancels); a key that did another action leaves it, and the notice says so.
#include <optional>
#include <string>

#include "host/host.h"
#include "host/input/key_map.h"
#include "host/texts/shown_texts.h"

namespace host {

class ControlsScreen {
 public:
  /// Once a frame: labels the bindings and reads the clicks; true when the bindings changed.
  bool sync(Host& host, KeyMap& keys);
  /// Whether a binding waits for its key or button.
  bool waiting() const { return wait_.has_value(); }
  /// A key went down while waiting, by SDL's name (Escape cancels; a key that cannot be bound keeps
  /// the wait); true when the bindings changed.
  bool key(Host& host, const std::string& name, KeyMap& keys);
  /// A pad button went down while waiting, by SDL's name; true when the bindings changed.
  bool padButton(Host& host, const std::string& name, KeyMap& keys);

 private:
  struct Wait {
    Action action;
    int slot;  ///< 0 or 1 for a key, -1 for the pad button
  };
  void listen(Host& host);
  void tell(Host& host, const shown::WrittenText& text, const std::string& value = "");
  /// What the notice says when `to` took the binding `name`, which `from` did before.
  std::string moved(Host& host, const std::string& name, std::optional<Action> from, Action to);

  long scene_ = -1;
  bool screen_ = false;  ///< the scene entered last is this screen
  std::optional<Wait> wait_;
  std::optional<Wait> clicked_;  ///< a binding clicked since the last sync
  bool reset_ = false;           ///< "restablecer_si" clicked since the last sync
};

}  // namespace host
