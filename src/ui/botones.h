#pragma once
// Buttons of the menu screens: two screens and the sound mute, which is the host's global audio pause.
#include "host/behaviour.h"
#include "host/ref.h"

class Botones : public host::Behaviour {
 public:
  /// Shown while the sound is off.
  host::ObjectRef aparece;
  /// Shown while the sound is on.
  host::ObjectRef desaparece;

  void skip();
  void tu();
  void mute();

  void onStart() override;
};
