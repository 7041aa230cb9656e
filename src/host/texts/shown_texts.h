#pragma once
// The texts the code itself shows; the scenes hold the rest. Written in Spanish like the content:
// `N_` marks them for the catalog template (xgettext --keyword=N_), and `llavero check` looks up
// and measures each one listed in `kDrawn` and `kWritten`.
namespace host {

/// Marks a text for the catalog template; the text itself.
constexpr const char* N_(const char* text) { return text; }

namespace shown {

/// A text the renderer draws in a box of its own on the canvas.
struct DrawnText {
  const char* text;
  float size;  ///< font pixels
  float width, height;
};

inline constexpr DrawnText kAdTitle{N_("Anuncio de prueba"), 72, 1280, 100};
// TRANSLATORS: {} is the number of seconds left.
inline constexpr DrawnText kAdReward{N_("Recompensa en {} s"), 32, 1280, 50};
inline constexpr DrawnText kAdSkip{N_("Omitir"), 36, 300, 72};

// The band over a run that keeps no progress (the log says more), two lines between the hearts and
// the pause button so that neither is covered.
inline constexpr DrawnText kNoSaveFolder{N_("No se pudo crear la carpeta de partidas: este juego no se guarda."), 18, 560,
                                         48};
inline constexpr DrawnText kFolderInUse{N_("Otra copia del juego usa la carpeta de partidas: este juego no se guarda."), 18,
                                        kNoSaveFolder.width, kNoSaveFolder.height};

inline constexpr DrawnText kLockRefused{
    N_("La carpeta de partidas tiene un llavero.lock que no es un archivo: este juego no se guarda."), 18,
    kNoSaveFolder.width, kNoSaveFolder.height};

inline constexpr const DrawnText* kDrawn[] = {&kAdTitle, &kAdReward, &kAdSkip, &kNoSaveFolder, &kFolderInUse,
                                              &kLockRefused};

/// What the code writes in place of a "{}": a number, an action as the Controles screen names it,
/// or a key or pad button as its label. The check measures each at its widest real value.
enum class Fill { Number, Action, Key };

/// A text the code writes into a scene object, measured in that object's box; `fills` are its
/// "{}"s in turn.
struct WrittenText {
  const char* text;
  const char* object;
  Fill fills[3] = {Fill::Number, Fill::Number, Fill::Number};
};

// The Controles screen's notices and the names it gives keys and pad buttons.
inline constexpr const char* kNotice = "controles_aviso";
inline constexpr WrittenText kControlsReset{N_("Controles como al principio"), kNotice};
inline constexpr WrittenText kControlsUnchanged{N_("Sin cambios"), kNotice};
// TRANSLATORS: {} is an action as the Controles screen names it.
inline constexpr WrittenText kControlsPressPad{N_("Pulsa el botón del mando para «{}» (Esc cancela)"), kNotice,
                                               {Fill::Action}};
// TRANSLATORS: {} is an action as the Controles screen names it.
inline constexpr WrittenText kControlsPressKey{N_("Pulsa la tecla para «{}» (Esc cancela)"), kNotice,
                                               {Fill::Action}};
inline constexpr WrittenText kControlsAnyPad{N_("Pulsa un botón del mando (Esc cancela)"), kNotice};
inline constexpr WrittenText kControlsBadKey{N_("Esa tecla no se puede usar (Esc cancela)"), kNotice};
// TRANSLATORS: a key, its new action and the action it did before: "W: Saltar (ya no «Disparar»)".
inline constexpr WrittenText kControlsMoved{N_("{}: {} (ya no «{}»)"), kNotice, {Fill::Key, Fill::Action, Fill::Action}};

/// A key or pad button as the Controles screen names it, where that reads better than its own name;
/// each name with a letter is translated.
struct Label {
  const char* name;
  const char* label;
};
inline constexpr Label kKeyLabels[] = {
    {"Space", N_("Espacio")},
    {"Left", "←"},
    {"Right", "→"},
    {"Up", "↑"},
    {"Down", "↓"},
    {"Escape", N_("Esc")},
    {"Return", N_("Intro")},
    {"Backspace", N_("Retroceso")},
    {"Tab", N_("Tab")},
    {"Left Shift", N_("Mayús izq.")},
    {"Right Shift", N_("Mayús der.")},
    {"Left Ctrl", N_("Ctrl izq.")},
    {"Right Ctrl", N_("Ctrl der.")},
    {"Left Alt", N_("Alt")},
    {"Right Alt", N_("Alt Gr")},
    {"Delete", N_("Supr")},
    {"CapsLock", N_("Bloq Mayús")},
    {"Insert", N_("Insert")},
    {"Home", N_("Inicio")},
    {"End", N_("Fin")},
    {"PageUp", N_("Re Pág")},
    {"PageDown", N_("Av Pág")},
    {"AC Back", N_("Atrás")},
    {"Keypad 0", N_("Num 0")},
    {"Keypad 1", N_("Num 1")},
    {"Keypad 2", N_("Num 2")},
    {"Keypad 3", N_("Num 3")},
    {"Keypad 4", N_("Num 4")},
    {"Keypad 5", N_("Num 5")},
    {"Keypad 6", N_("Num 6")},
    {"Keypad 7", N_("Num 7")},
    {"Keypad 8", N_("Num 8")},
    {"Keypad 9", N_("Num 9")},
    {"Keypad Enter", N_("Num Intro")},
    {"Keypad +", N_("Num +")},
    {"Keypad -", N_("Num -")},
    {"Keypad *", N_("Num *")},
    {"Keypad /", N_("Num /")},
    {"Keypad .", N_("Num .")},
};
inline constexpr Label kPadLabels[] = {
    {"a", N_("A")},
    {"b", N_("B")},
    {"x", N_("X")},
    {"y", N_("Y")},
    {"dpleft", N_("Cruceta ←")},
    {"dpright", N_("Cruceta →")},
    {"dpup", N_("Cruceta ↑")},
    {"dpdown", N_("Cruceta ↓")},
    {"leftshoulder", N_("LB")},
    {"rightshoulder", N_("RB")},
    {"start", N_("Start")},
    {"back", N_("Back")},
    {"leftstick", N_("L3")},
    {"rightstick", N_("R3")},
    {"guide", N_("Guía")},
    {"misc1", N_("Captura")},
    {"paddle1", N_("Palanca 1")},
    {"paddle2", N_("Palanca 2")},
    {"paddle3", N_("Palanca 3")},
    {"paddle4", N_("Palanca 4")},
    {"touchpad", N_("Panel táctil")},
};
/// The cells the labels are written into, one of each kind.
inline constexpr const char* kKeyCell = "tecla_salto_1";
inline constexpr const char* kPadCell = "mando_salto";

inline constexpr const WrittenText* kWritten[] = {&kControlsReset,    &kControlsUnchanged, &kControlsPressPad,
                                                  &kControlsPressKey, &kControlsAnyPad,    &kControlsBadKey,
                                                  &kControlsMoved};

}  // namespace shown
}  // namespace host
