/*
 * Handles the menu buttons: two load fixed scenes, one flips the audio pause and swaps two objects
 * to match.
 */
#include "ui/botones.h"

#include "host/host.h"
#include "state/nombres.h"

void Botones::skip() { host().scenes().load(escena::opciones); }
void Botones::tu() { host().scenes().load(escena::Test); }

void Botones::mute() {
  host().audio().setPaused(!host().audio().paused());
  if (host().audio().paused()) {
    aparece->show();
    desaparece->hide();
  } else {
    aparece->hide();
    desaparece->show();
  }
}

void Botones::onStart() {
  // While sound is on, the visibility set in the scene stands.
  if (host().audio().paused()) {
    aparece->show();
    desaparece->hide();
  }
}
