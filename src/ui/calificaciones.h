#pragma once
// A chapter's rating from its game-over counter, shown once at start: `Ccali` for chapter one,
// `cali2` for chapter two.
#include <optional>
#include <vector>

#include "host/behaviour.h"
#include "host/parts.h"
#include "ui/indicador_sprite.h"

/// Rating sprite for a counter: 0 for none, 1 up to 2, 2 up to 5, 3 up to 7, 4 above. The ranges
/// overlap between whole numbers and the higher one wins; a negative counter has no rating.
std::optional<int> calificacion(float c);

class Ccali : public host::Behaviour {
 public:
  std::vector<host::Sprite> cali;

  void Cambiocal(int pos);

  void onStart() override;

 private:
  IndicadorSprite indicador_{"cali"};
};

class cali2 : public host::Behaviour {
 public:
  std::vector<host::Sprite> cali;

  void Cambiocal(int pos);

  void onStart() override;

 private:
  IndicadorSprite indicador_{"cali"};
};
