#pragma once
// The one shape of every sprite indicator (lives, power, keys, ratings, the continue countdown): the
// UI image of the behaviour's own object shows sprite `pos` of an ordered array.
#include <string>
#include <vector>

#include "host/behaviour.h"
#include "host/parts.h"

class IndicadorSprite {
 public:
  /// `campo` is the name of the sprite array, for the warning.
  explicit IndicadorSprite(std::string campo) : campo_(std::move(campo)) {}

  /// Shows sprite `pos` on the owner's UI image. An index outside the array (or an object without a
  /// UI image) shows nothing and logs one warning for the life of this indicator.
  void mostrar(host::Behaviour& owner, const std::vector<host::Sprite>& sprites, int pos);

  /// The power and key indicators: optionally log the value, show it, save the game state.
  void mostrarYGuardar(host::Behaviour& owner, const std::vector<host::Sprite>& sprites, int valor, bool registrar);

 private:
  void avisar(host::Behaviour& owner, const std::string& porque);

  std::string campo_;
  bool avisado_ = false;
};
