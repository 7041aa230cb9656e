/*
 * Maps a game-over counter to a sprite index and shows it once at start; without a rating the
 * image is left alone.
 */
#include "ui/calificaciones.h"

#include "state/heredable.h"

std::optional<int> calificacion(float c) {
  std::optional<int> n;
  if (c == 0) n = 0;
  if (c > 0 && c < 3) n = 1;
  // For 2.5 the line above sets 1 and this one replaces it with 2.
  if (c > 2 && c < 6) n = 2;
  if (c > 5 && c < 8) n = 3;
  if (c > 7) n = 4;
  return n;
}

void Ccali::Cambiocal(int pos) { indicador_.mostrar(*this, cali, pos); }

void Ccali::onStart() {
  if (auto n = calificacion(Heredable::heredable->puntuacion1)) Cambiocal(*n);
}

void cali2::Cambiocal(int pos) { indicador_.mostrar(*this, cali, pos); }

void cali2::onStart() {
  if (auto n = calificacion(Heredable::heredable->puntuacion2)) Cambiocal(*n);
}
