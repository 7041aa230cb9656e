#pragma once
// The game state keeps one flag per numbered key (clock1 to clock6).
#include "state/heredable.h"

namespace level {

/// The flag of key `llave`, or nullptr when the number is not 1 to 6.
bool* banderaDeLlave(Heredable& estado, int llave);

}  // namespace level
