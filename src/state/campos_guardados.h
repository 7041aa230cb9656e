#pragma once
// The game state's fields, written once, in their declaration order:
//   X(type, field, first-run default, save member, position of the member in the save file, from 1,
//     what it means, as the class reference shows it)
//   N(type, field, first-run default, what it means)   a field that is not saved and starts at its
//     default every run
// The fields of Heredable, the scene registration, the copies between state and save record, the
// record's defaults and the file's member list (nrbf.cpp, in position order) all expand this table.
// The record DatosAGuardar declares its members by hand, in file order, and the compiler checks it
// against the table; so a new saved field is a line here and a member there. Positions are the
// file's: never change one.
// A saved string is a record string that may be null (std::optional in the record).
#include <cstddef>
#include <optional>
#include <string>

#include "state/nombres.h"

// clang-format off
#define LLAVERO_CAMPOS(X, N) \
  X(bool, final, false, final, 14, "free-death mode: a death refills vidas to 5") \
  X(bool, Qp, false, QP, 15, "the quitaGli story scene has been played") \
  X(float, pn, 0, pn, 16, "progress mark of a staged level (0, 1, 2)") \
  X(int, poss, 0, poss, 1, "entry point of the next level start (0 default, 1 to 5 starts a to e)") \
  X(int, fuerza, 0, fuerza, 2, "power charge; the power fires only at exactly 3") \
  X(int, vidas, 5, vidas, 3, "spare lives") \
  X(int, clock, 0, clock, 5, "keys collected in this chapter run (0 to 7)") \
  X(bool, clock1, false, clock1, 6, "key 1 taken") \
  X(bool, clock2, false, clock2, 7, "key 2 taken") \
  X(bool, clock3, false, clock3, 8, "key 3 taken") \
  X(bool, clock4, false, clock4, 9, "key 4 taken") \
  X(bool, clock5, false, clock5, 10, "key 5 taken") \
  X(bool, clock6, false, clock6, 11, "key 6 taken") \
  X(bool, act, true, act, 12, "the reveal story scene is still to be played") \
  X(bool, act2, false, act2, 13, "the reveal story scene has been played") \
  X(int, m, 0, m, 4, "only saved and loaded") \
  X(std::string, Gnivel, escena::RLogonim1, Gnivel, 18, "name of the scene to resume") \
  X(float, video, 0, video, 19, "rewarded videos watched since the last game over") \
  X(float, VelV, 35, velV, 17, "tilt sensitivity, 0 to 100") \
  X(bool, anuncios, true, anuncios, 20, "only saved and loaded") \
  X(bool, puerta1, false, puerta1, 21, "door 1 has been opened") \
  X(bool, puerta2, false, puerta2, 22, "door 2 has been opened") \
  X(float, puntuacion1, 0, puntuacion1, 23, "game overs in chapter one") \
  N(float, puntuacion2, 0, "game overs in chapter two; 0 after every program start") \
  N(float, puntuacion3, 0, "unused") \
  N(float, puntuacion4, 0, "unused") \
  N(float, puntuacion5, 0, "unused") \
  N(float, puntuacion6, 0, "unused") \
  N(float, puntuacion7, 0, "unused") \
  N(float, puntuacion8, 0, "unused") \
  X(float, nm, 0, nm, 24, "entries into enemy trigger areas over the save's life") \
  X(bool, T1, false, T1, 25, "chapter one completed") \
  X(bool, C2, false, C2, 26, "the current run is in chapter two") \
  X(bool, reinicio1, false, reinicio1, 27, "ball 1 of the ball-and-block set piece must start again") \
  X(bool, reinicio2, false, reinicio2, 28, "ball 2 must start again") \
  X(bool, reinicio3, false, reinicio3, 29, "ball 3 must start again") \
  X(bool, reinicio4, false, reinicio4, 30, "ball 4 must start again") \
  X(bool, reinicio5, false, reinicio5, 31, "ball 5 must start again") \
  X(bool, reinicio6, false, reinicio6, 32, "ball 6 must start again") \
  X(bool, reinicio7, false, reinicio7, 33, "ball 7 must start again") \
  X(bool, reinicio8, false, reinicio8, 34, "ball 8 must start again") \
  X(bool, reinicio9, false, reinicio9, 35, "ball 9 must start again") \
  X(bool, cero, false, cero, 36, "the block sequence must restart its timer") \
  X(bool, T2, false, T2, 37, "chapter two completed") \
  X(bool, NR2, false, NR2, 38, "paused through the chapter-two pause: the index restarts chapter two") \
  X(bool, p2, true, p2, 39, "the chapter-two tutorial has not yet been offered") \
  X(bool, primera, false, primera, 40, "only saved and loaded") \
  X(int, punto, 0, punto, 41, "last chapter-two checkpoint reached (0 to 5)") \
  X(int, cont, 0, cont, 42, "hits counted in the ball-and-block set piece") \
  X(bool, sonido, true, sonido, 43, "only saved and loaded")
// clang-format on

/// The saved fields only.
#define LLAVERO_CAMPOS_GUARDADOS(X) LLAVERO_CAMPOS(X, LLAVERO_NADA)
#define LLAVERO_NADA(tipo, campo, defecto, acerca)

namespace state {

/// How many members the save record has: one for each X line of the table.
#define LLAVERO_UNO(...) +1
inline constexpr std::size_t kMiembros = 0 LLAVERO_CAMPOS_GUARDADOS(LLAVERO_UNO);
#undef LLAVERO_UNO

/// The first-run default of each save member, by member name.
namespace defecto {
#define LLAVERO_DEFECTO(tipo, campo, valor, miembro, posicion, acerca) inline constexpr auto miembro = valor;
LLAVERO_CAMPOS_GUARDADOS(LLAVERO_DEFECTO)
#undef LLAVERO_DEFECTO
}  // namespace defecto

/// How a saved field of type T is held in the save record.
template <class T>
struct EnRegistro {
  using type = T;
};
template <>
struct EnRegistro<std::string> {
  using type = std::optional<std::string>;
};

}  // namespace state
