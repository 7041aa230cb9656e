/*
 * Turns a key number into a pointer to its flag, so callers can read or set it in place; the
 * pointer is valid only while estado exists.
 */
#include "level/llave_tomada.h"

namespace level {

bool* banderaDeLlave(Heredable& estado, int llave) {
  switch (llave) {
    case 1: return &estado.clock1;
    case 2: return &estado.clock2;
    case 3: return &estado.clock3;
    case 4: return &estado.clock4;
    case 5: return &estado.clock5;
    case 6: return &estado.clock6;
    default: return nullptr;
  }
}

}  // namespace level
