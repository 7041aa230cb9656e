/*
 * Shows the power and key counters from Heredable as sprites. Start and each frame go through
 * mostrarYGuardar, which also saves, while the Cambio methods only show the index they are given.
 */
#include "ui/contadores_hud.h"

#include "state/heredable.h"

void Btn_fuerza::Cambiofuerza(int pos) { indicador_.mostrar(*this, forse, pos); }
void Btn_fuerza::onStart() { indicador_.mostrarYGuardar(*this, forse, Heredable::heredable->fuerza, false); }
void Btn_fuerza::onFrame() { indicador_.mostrarYGuardar(*this, forse, Heredable::heredable->fuerza, true); }

void C_Llaves::Cambioclock(int pos) { indicador_.mostrar(*this, clocky, pos); }
void C_Llaves::onStart() { indicador_.mostrarYGuardar(*this, clocky, Heredable::heredable->clock, false); }
void C_Llaves::onFrame() { indicador_.mostrarYGuardar(*this, clocky, Heredable::heredable->clock, true); }
