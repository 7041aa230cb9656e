/*
 * Plays the sound of camina once for each floor that enters.
 */
#include "level/pasos.h"

#include "host/scene_object.h"
#include "state/nombres.h"

void pasos::onTriggerEnter(host::SceneObject& other) {
  if (other.tag != etiqueta::piso) return;
  host::AudioSource* sonido = camina->audio();
  // An object without sound is a mistake in the level's setup, so it is reported by name before
  // the null pointer could be used.
  if (!sonido) throw host::MissingReference("camina '" + camina->name() + "' has no audio source");
  sonido->play();
}
