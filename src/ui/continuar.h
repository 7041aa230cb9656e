#pragma once
// The continue screen's countdown: one sprite per second, then the game over. The video button goes
// once two rewarded continues have been used in the run.
#include <string>
#include <vector>

#include "host/behaviour.h"
#include "host/parts.h"
#include "host/ref.h"
#include "ui/indicador_sprite.h"

class continuar : public host::Behaviour {
 public:
  float tiem = 0;  ///< length of the countdown in seconds
  host::ObjectRef Btnvideo;
  std::vector<host::Sprite> conteo;

  void Cambioconteo(int pos);
  void CargaNivel(std::string Nombre);

  void onStart() override;
  void onFrame() override;

 private:
  float tiempo = 0;
  bool acabado_ = false;  ///< the game over has run; the scene is being left
  IndicadorSprite indicador_{"conteo"};
};

/// The whole number nearest to `t`, an exact half going to the even neighbour (0.5 is 0, 1.5 is 2).
int redondeoPar(float t);
