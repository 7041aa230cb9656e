/*
 * An entry by the player arms pig, and onFrame then compares the keys held with num on each frame
 * until the notice has run out.
 */
#include "level/abre1.h"

#include "host/host.h"
#include "level/horario.h"
#include "state/heredable.h"
#include "state/nombres.h"

void abre1::onTriggerEnter(host::SceneObject& other) {
  if (other.tag != etiqueta::Player) return;
  pig = true;
  vibras = true;
}

void abre1::onFrame() {
  if (!pig) return;
  if (num <= static_cast<float>(Heredable::heredable->clock)) {
    puerta->hide();
    anuncio->hide();  // keys that arrive while the notice shows must not leave it up for ever
    return;
  }
  level::sigueHorario(true, t, frameTime(), {
      {0.0f, [this] {
         puerta->show();
         anuncio->show();
         // The 0 s step can run on many frames; the flag limits it to one vibration per entry.
         if (vibras) {
           host().input().vibrate();
           vibras = false;
         }
       }},
      {3.0f, [this] {
         pig = false;
         t = 0;
         anuncio->hide();
         este->hide();
         act->show();
       }},
  });
}
