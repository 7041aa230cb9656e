#pragma once
// The settings' controls on a menu screen, found by object id: the sliders "volumen_musica" and
// "volumen_efectos" (0 to 100, their values written in "musica_valor" and "efectos_valor"), the
// switches (a slider from 0, off, to 1, on) "reducir_destellos", "giro_botones" (steering by buttons
// rather than tilt) and "pantalla_completa"; for the touch buttons "tactil_tamano" (0 to 2),
// "tactil_opacidad" (percent) and the switch "tactil_zurdo"; and the button "idioma", which moves to
// the next language at each click, at once. When a screen with them appears they show the settings,
// and a setting changed elsewhere (F11) moves its control; what the player sets there becomes the
// settings. Game code never sees them.
#include <memory>
#include <string>

#include "host/host.h"
#include "host/system/settings.h"

namespace host {

/// A control as the screen last left it. Its id is looked up every frame: a string made once.
struct SettingControl {
  explicit SettingControl(std::string objectId) : id(std::move(objectId)) {}
  std::string id;
  ObjectRef seen;
  int shown = 0;  ///< the value the control was last set to or took
};

class SettingsScreen {
 public:
  /// The languages' catalogs come from the content at `assetsRoot`.
  explicit SettingsScreen(std::string assetsRoot) : assetsRoot_(std::move(assetsRoot)) {}
  /// Once a frame; true when the player changed a setting.
  bool sync(Host& host, Settings& settings);

 private:
  bool language(Host& host, Settings& settings);
  /// Whether the running scene holds any of the controls.
  bool shows(Host& host) const;

  std::string assetsRoot_;
  long scene_ = -1;
  bool screen_ = false;  ///< the scene entered last holds some of the controls
  SettingControl music_{"volumen_musica"}, effects_{"volumen_efectos"}, flashing_{"reducir_destellos"},
      steering_{"giro_botones"}, fullscreen_{"pantalla_completa"}, touchSize_{"tactil_tamano"},
      touchOpacity_{"tactil_opacidad"}, leftHanded_{"tactil_zurdo"};
  ObjectRef language_;
  /// Set by the language button's click; shared, since the button may outlive this screen.
  std::shared_ptr<bool> languageClicked_ = std::make_shared<bool>(false);
};

}  // namespace host
