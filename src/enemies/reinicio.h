#pragma once
// The chain-reset flags reinicio1 to reinicio9 of the game state, chosen by number.

namespace reinicio {

/// The live game state's flag `reinicio` followed by `numero`, or nullptr when `numero` is not 1 to 9.
bool* bandera(int numero);

}  // namespace reinicio
