#pragma once
// The spare-lives indicator; free-death mode and extra lives show sprite 8.
#include <vector>

#include "host/behaviour.h"
#include "host/parts.h"
#include "host/ref.h"
#include "ui/indicador_sprite.h"

class Vidas : public host::Behaviour {
 public:
  std::vector<host::Sprite> corazones;
  /// Shown when the scene starts with no spare life left.
  host::ObjectRef v1;

  void CambioVida(int pos);

  void onStart() override;
  void onFrame() override;

 private:
  IndicadorSprite indicador_{"corazones"};
};
