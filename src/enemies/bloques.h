#pragma once
// The clock-driven script of the ball-and-block set piece: shows groups of blocks in a fixed
// timeline and, near its end, the ball for the current hit count.
#include <vector>

#include "host/behaviour.h"
#include "host/ref.h"

class Bloques : public host::Behaviour {
 public:
  std::vector<host::ObjectRef> Block;  ///< the blocks; entries 0 to 8 are used
  host::ObjectRef bola1;
  host::ObjectRef bola2;
  host::ObjectRef bola3;
  int num = 0;      ///< set in one window of the timeline; read by nothing
  int nivel = 0;    ///< current block group, 0 (none) or 1 to 5
  float t = 0;      ///< timeline clock, seconds

  void onFrame() override;

 private:
  void reglas();
  void muestraGrupo();
};
