/*
 * Both timers run one shared routine that waits for t, marks the chapter, sets the resume scene,
 * saves and loads Nivel. The two classes differ only in the flag and the first scene they hand to
 * it.
 */
#include "level/fecha.h"

#include "host/host.h"
#include "level/horario.h"
#include "state/heredable.h"
#include "state/nombres.h"

namespace {

// capitulo is a pointer to member, so the caller chooses which bool of the game state is set.
void capituloCumplido(host::Behaviour& quien, float& tiempo, float t, bool Heredable::*capitulo,
                      const char* primeraEscena, const std::string& Nivel) {
  level::sigueHorario(true, tiempo, quien.frameTime(), {
      {t, [&] {
         Heredable& estado = *Heredable::heredable;
         estado.*capitulo = true;
         estado.Gnivel = primeraEscena;
         // Saved only after both fields are set, so the flag and the resume scene are recorded
         // together.
         estado.Guardar();
         quien.host().scenes().load(Nivel);
       }},
  });
}

}  // namespace

void Fecha::onFrame() { capituloCumplido(*this, tiempo, t, &Heredable::T1, escena::WN1, Nivel); }
void Fecha::CargaNivel(std::string Nombre) { host().scenes().load(Nombre); }

void Fecha2::onFrame() { capituloCumplido(*this, tiempo, t, &Heredable::T2, escena::tuto2, Nivel); }
void Fecha2::CargaNivel(std::string Nombre) { host().scenes().load(Nombre); }
