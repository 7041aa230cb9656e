#pragma once
// The settings' controls on a menu screen, found by object id: the sliders "volumen_musica" and
// "volumen_efectos" (0 to 100) and the switch "reducir_destellos" (a slider from 0, off, to 1, on).
// When a screen with them appears they show the settings; what the player sets there becomes the
// settings. Game code never sees them.
#include "host/host.h"
#include "host/sdl/settings.h"

namespace host::sdl {

class SettingsScreen {
 public:
  /// Once a frame; true when the player changed a setting.
  bool sync(Host& host, Settings& settings);

 private:
  ObjectRef music_, effects_, flashing_;
};

}  // namespace host::sdl
