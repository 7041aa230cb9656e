#pragma once
#include <string>

#include "host/behaviour.h"

/// The level exit: records where the next level places the character, then loads it.
class cambioN : public host::Behaviour {
 public:
  std::string Nivel;   ///< scene to load
  std::string Nivel1;  ///< entry-point code: "0", ".1" to ".5"; anything else keeps poss

  void onTriggerEnter(host::SceneObject& other) override;
  void CargaNivel(std::string Nombre);
};
