#pragma once
// A 3D contact with an "Enemigo" costs a life and reloads the level; with no life left the run starts
// again from "WN1" with part of the game state reset.
#include <string>

#include "host/behaviour.h"

class checabolas : public host::Behaviour {
 public:
  std::string Nivel;  ///< the scene to reload

  void onContact3D(host::SceneObject& other) override;
  /// Loads the scene Nombre.
  void CargaNivel(std::string Nombre);
};
