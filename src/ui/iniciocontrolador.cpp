#include "ui/iniciocontrolador.h"

#include "host/host.h"
#include "state/heredable.h"
#include "state/nombres.h"

namespace {

/// A name from the save file as it goes into a log line: at most 64 bytes, control bytes escaped.
std::string recortado(const std::string& nombre) {
  constexpr size_t kMax = 64;
  std::string o;
  for (size_t i = 0; i < nombre.size() && i < kMax; ++i) {
    const unsigned char c = static_cast<unsigned char>(nombre[i]);
    o += c < 0x20 || c == 0x7F ? '?' : static_cast<char>(c);
  }
  if (nombre.size() > kMax) o += "... (" + std::to_string(nombre.size()) + " bytes)";
  return o;
}

}  // namespace

void iniciocontrolador::start() {
  auto& h = *Heredable::heredable;
  if (h.p2 && h.T1) {
    h.p2 = false;
    h.Guardar();
    host().scenes().load(escena::tuto2);
    return;
  }
  if (!host().scenes().known(h.Gnivel)) {
    // An edited, damaged or older save must not keep the player on the menu: start its chapter over.
    const char* primera = h.C2 ? escena::N2_1 : escena::RLogonim1;
    host().log().warning("the save resumes at '" + recortado(h.Gnivel) + "', which is no scene of this game; " +
                         "starting at " + primera);
    host().scenes().load(primera);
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
