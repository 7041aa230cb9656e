#include "ui/iniciocontrolador.h"

#include "host/host.h"
#include "state/heredable.h"
#include "state/nombres.h"

void iniciocontrolador::start() {
  auto& h = *Heredable::heredable;
  if (h.p2 && h.T1) {
    h.p2 = false;
    h.Guardar();
    host().scenes().load(escena::tuto2);
    return;
  }
  host().scenes().load(h.Gnivel);
}

void iniciocontrolador::CargaNivel(std::string Nombre) { host().scenes().load(Nombre); }
void iniciocontrolador::inidice() { host().scenes().load(escena::indice); }
void iniciocontrolador::cre() { host().scenes().load(escena::creditos); }
void iniciocontrolador::op() { host().scenes().load(escena::options); }

void iniciocontrolador::onFrame() {
  // A sensitivity of 0 would leave the chapter-two character unable to steer.
  if (Heredable::heredable->VelV == 0) {
    Heredable::heredable->VelV = 35;
    Heredable::heredable->Guardar();
  }
}
