#pragma once
// The save record: a plain copy of the 43 saved fields of the game state, in the member order
// of the file. Not a behaviour; a game class, so it lives beside Heredable in the global namespace. Each member starts at its first-run default, so a reader that
// finds a member missing from a file leaves that member at its default.
#include <optional>
#include <string>

#include "state/nombres.h"

struct DatosAGuardar {
  int poss = 0;
  int fuerza = 0;
  int vidas = 5;
  int m = 0;
  int clock = 0;
  bool clock1 = false;
  bool clock2 = false;
  bool clock3 = false;
  bool clock4 = false;
  bool clock5 = false;
  bool clock6 = false;
  bool act = true;
  bool act2 = false;
  bool final = false;
  bool QP = false;  ///< holds Heredable::Qp
  float pn = 0;
  float velV = 35;  ///< holds Heredable::VelV
  /// The scene to resume. nullopt is the record's null string, written as ObjectNull (0A).
  std::optional<std::string> Gnivel = std::string(escena::RLogonim1);
  float video = 0;
  bool anuncios = true;
  bool puerta1 = false;
  bool puerta2 = false;
  float puntuacion1 = 0;
  float nm = 0;
  bool T1 = false;
  bool C2 = false;
  bool reinicio1 = false;
  bool reinicio2 = false;
  bool reinicio3 = false;
  bool reinicio4 = false;
  bool reinicio5 = false;
  bool reinicio6 = false;
  bool reinicio7 = false;
  bool reinicio8 = false;
  bool reinicio9 = false;
  bool cero = false;
  bool T2 = false;
  bool NR2 = false;
  bool p2 = true;
  bool primera = false;
  int punto = 0;
  int cont = 0;
  bool sonido = true;
};
