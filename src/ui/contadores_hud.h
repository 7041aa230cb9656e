#pragma once
// The power-charge and key indicators: the same behaviour over two fields. Each frame they log the
// value, show it and save.
#include <vector>

#include "host/behaviour.h"
#include "host/parts.h"
#include "ui/indicador_sprite.h"

class Btn_fuerza : public host::Behaviour {
 public:
  std::vector<host::Sprite> forse;

  void Cambiofuerza(int pos);

  void onStart() override;
  void onFrame() override;

 private:
  IndicadorSprite indicador_{"forse"};
};

class C_Llaves : public host::Behaviour {
 public:
  std::vector<host::Sprite> clocky;

  void Cambioclock(int pos);

  void onStart() override;
  void onFrame() override;

 private:
  IndicadorSprite indicador_{"clocky"};
};
