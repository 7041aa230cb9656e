#pragma once
// The main menu ("inicio"): play, the chapter index, credits and options, and the sensitivity default.
#include <string>

#include "host/behaviour.h"

class iniciocontrolador : public host::Behaviour {
 public:
  /// Play: the chapter-two tutorial once after chapter one, otherwise the level to resume. A button
  /// operation, not the host's start hook.
  void start();
  void CargaNivel(std::string Nombre);
  void inidice();
  void cre();
  void op();

  void onFrame() override;
};
