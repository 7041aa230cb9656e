#pragma once
#include <string>
#include <vector>

#include "host/behaviour.h"
#include "host/ref.h"

/// After 2 seconds, loads the chapter-two entry while chapter two is played, else its own scene; on a
/// story card, not before the card's texts are read or the player goes on.
class carga : public host::Behaviour {
 public:
  std::string Nivel;
  std::vector<host::ObjectRef> leer;  ///< the card's texts

  void onFrame() override;
  void CargaNivel(std::string Nombre);
  void Sigue() { sigue_ = true; }

 private:
  float tiempo = 0;
  bool sigue_ = false;
};
