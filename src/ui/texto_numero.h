#pragma once
#include <string>

/// A counter or the sensitivity as the player reads it: a whole value has no decimal point and no
/// fraction digits (35 is "35"), any other value its shortest exact decimal form (1.5 is "1.5").
std::string textoNumero(float valor);
