/*
 * Maps a number to a pointer straight into the live game state, so a write through it changes that
 * state at once but does not save it.
 */
#include "enemies/reinicio.h"

#include "state/heredable.h"

namespace reinicio {

bool* bandera(int numero) {
  // Tested first, so the index below stays within 0 to 8.
  if (numero < 1 || numero > 9) return nullptr;
  Heredable* estado = Heredable::heredable.operator->();
  bool* const banderas[] = {&estado->reinicio1, &estado->reinicio2, &estado->reinicio3,
                            &estado->reinicio4, &estado->reinicio5, &estado->reinicio6,
                            &estado->reinicio7, &estado->reinicio8, &estado->reinicio9};
  return banderas[numero - 1];
}

}  // namespace reinicio
