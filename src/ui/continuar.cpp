#include "ui/continuar.h"

#include <cmath>

#include "host/host.h"
#include "state/heredable.h"
#include "ui/fin_partida.h"

int redondeoPar(float t) {
  float abajo = std::floor(t);
  float resto = t - abajo;
  int n = static_cast<int>(abajo);
  if (resto > 0.5f || (resto == 0.5f && n % 2 != 0)) ++n;
  return n;
}

void continuar::Cambioconteo(int pos) { indicador_.mostrar(*this, conteo, pos); }
void continuar::CargaNivel(std::string Nombre) { host().scenes().load(Nombre); }

void continuar::onStart() {
  if (Heredable::heredable->video >= 2) Btnvideo->hide();
}

void continuar::onFrame() {
  if (acabado_) return;
  tiempo += frameTime();
  if (tiempo <= tiem) {
    Cambioconteo(redondeoPar(tiempo));
    return;
  }
  // Once only: should "count" fail to load, the next frames must not count more game overs.
  acabado_ = true;
  finDePartida(host());
}
