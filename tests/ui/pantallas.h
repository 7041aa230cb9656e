#pragma once
// What the screen tests share besides their world (TestWorld::conEstadoAparte): sprite lists and a
// run in the middle of a chapter.
#include <string>

#include "state/heredable.h"
#include "support/test_host.h"

namespace testsupport {

/// A UI image object with sprites named prefix0, prefix1, ... in a behaviour's sprite array.
inline std::string sprites(const std::string& prefijo, int n) {
  std::string s = "[";
  for (int i = 0; i < n; ++i) s += (i ? ", \"" : "\"") + prefijo + std::to_string(i) + "\"";
  return s + "]";
}

/// A run in the middle of a chapter: every field that a game over or a chapter's restart resets is
/// away from its reset value, and both chapters have a record.
inline void aMitad(Heredable& h) {
  h.vidas = 0;
  h.clock = 7;
  h.fuerza = 3;
  h.clock1 = h.clock2 = h.clock3 = h.clock4 = h.clock5 = h.clock6 = true;
  h.puerta1 = h.puerta2 = true;
  h.poss = 4;
  h.act = false;
  h.act2 = true;
  h.video = 2;
  h.puntuacion1 = 2;
  h.puntuacion2 = 5;
  h.final = true;
  h.pn = 1;
  h.Gnivel = "WN1";
  h.T1 = true;
  h.T2 = true;
}

}  // namespace testsupport
