#pragma once
// The save record: a plain copy of the saved fields of the game state, declared in the member
// order of the file. Not a behaviour; a game class, so it lives beside Heredable in the global
// namespace. Each member starts at its first-run default, so a reader that finds a member missing from
// a file leaves that member at its default. campos_guardados.h maps each member to its game-state
// field and gives the defaults; the checks below keep this declaration and its order in step with it.
#include <cstddef>
#include <optional>
#include <string>
#include <type_traits>

#include "state/campos_guardados.h"

struct DatosAGuardar {
  int poss = state::defecto::poss;
  int fuerza = state::defecto::fuerza;
  int vidas = state::defecto::vidas;
  int m = state::defecto::m;
  int clock = state::defecto::clock;
  bool clock1 = state::defecto::clock1;
  bool clock2 = state::defecto::clock2;
  bool clock3 = state::defecto::clock3;
  bool clock4 = state::defecto::clock4;
  bool clock5 = state::defecto::clock5;
  bool clock6 = state::defecto::clock6;
  bool act = state::defecto::act;
  bool act2 = state::defecto::act2;
  bool final = state::defecto::final;
  bool QP = state::defecto::QP;  ///< holds Heredable::Qp
  float pn = state::defecto::pn;
  float velV = state::defecto::velV;  ///< holds Heredable::VelV
  /// The scene to resume. nullopt is the record's null string, written as ObjectNull (0A).
  std::optional<std::string> Gnivel = state::defecto::Gnivel;
  float video = state::defecto::video;
  bool anuncios = state::defecto::anuncios;
  bool puerta1 = state::defecto::puerta1;
  bool puerta2 = state::defecto::puerta2;
  float puntuacion1 = state::defecto::puntuacion1;
  float nm = state::defecto::nm;
  bool T1 = state::defecto::T1;
  bool C2 = state::defecto::C2;
  bool reinicio1 = state::defecto::reinicio1;
  bool reinicio2 = state::defecto::reinicio2;
  bool reinicio3 = state::defecto::reinicio3;
  bool reinicio4 = state::defecto::reinicio4;
  bool reinicio5 = state::defecto::reinicio5;
  bool reinicio6 = state::defecto::reinicio6;
  bool reinicio7 = state::defecto::reinicio7;
  bool reinicio8 = state::defecto::reinicio8;
  bool reinicio9 = state::defecto::reinicio9;
  bool cero = state::defecto::cero;
  bool T2 = state::defecto::T2;
  bool NR2 = state::defecto::NR2;
  bool p2 = state::defecto::p2;
  bool primera = state::defecto::primera;
  int punto = state::defecto::punto;
  int cont = state::defecto::cont;
  bool sonido = state::defecto::sonido;
};

namespace state {

/// Each member of the table is declared here, with the table's type, at the table's position.
consteval bool registroComoLaTabla() {
  std::size_t desplazamiento[kMiembros] = {};
  bool tipos = true;
#define LLAVERO_COMPRUEBA(tipo, campo, defecto, miembro, posicion, acerca)                                \
  desplazamiento[posicion - 1] = offsetof(DatosAGuardar, miembro);                                      \
  tipos = tipos && std::is_same_v<decltype(DatosAGuardar::miembro), EnRegistro<tipo>::type>;
  LLAVERO_CAMPOS_GUARDADOS(LLAVERO_COMPRUEBA)
#undef LLAVERO_COMPRUEBA
  for (std::size_t i = 1; i < kMiembros; ++i)
    if (desplazamiento[i] <= desplazamiento[i - 1]) return false;
  return tipos && sizeof(DatosAGuardar) > desplazamiento[kMiembros - 1];
}
static_assert(std::is_standard_layout_v<DatosAGuardar>);
static_assert(registroComoLaTabla(), "DatosAGuardar must declare the table's members, in file order");

}  // namespace state
