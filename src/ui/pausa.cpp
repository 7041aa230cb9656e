#include "ui/pausa.h"

#include "host/host.h"
#include "state/heredable.h"
#include "state/nombres.h"

void pausa::Pause() {
  canpausa->show();
  can->hide();
  host().time().setTimeScale(0);
  jp = true;
}

void pausa::Resume() {
  canpausa->hide();
  can->show();
  host().time().setTimeScale(1);
  jp = false;
}

void pausa::pausaR() {
  if (!jp) {
    // A chapter-two pause left through the menu leaves NR2 set; this pause is chapter one's, and the
    // chapter index must not restart chapter two (and clear its completion) from it.
    Heredable::heredable->NR2 = false;
    Heredable::heredable->Guardar();
    Pause();
    return;
  }
  Heredable::heredable->NR2 = false;
  Heredable::heredable->Guardar();
  Resume();
}

void pausa::pausaR2() {
  Heredable::heredable->NR2 = !jp;
  Heredable::heredable->Guardar();
  if (jp)
    Resume();
  else
    Pause();
}

void pausa::CargaNivel() {
  host().scenes().load(escena::inicio);
  host().time().setTimeScale(1);
  jp = false;
}
