/*
 * Yes loads a scene and keeps the run, while no hands over to finDePartida, which resets it.
 */
#include "ui/controlador_vidas.h"

#include "host/host.h"
#include "state/nombres.h"
#include "ui/fin_partida.h"

void ControladorVidas::si() { host().scenes().load(escena::compras); }
void ControladorVidas::no() { finDePartida(host()); }
void ControladorVidas::CargaNivel(std::string Nombre) { host().scenes().load(Nombre); }
