#pragma once
// The save record: a plain copy of the 43 saved fields of the game state (campos_guardados.h lists
// them, with each member's position in the file; nrbf.cpp writes them in that order). Not a behaviour; a game class, so it lives beside Heredable in
// the global namespace. Each member starts at its first-run default, so a reader that finds a member
// missing from a file leaves that member at its default. Members take the file's names (QP holds
// Heredable::Qp, velV Heredable::VelV); Gnivel's nullopt is the record's null string, written as
// ObjectNull (0A).
#include "state/campos_guardados.h"

struct DatosAGuardar {
#define LLAVERO_MIEMBRO(tipo, campo, defecto, miembro, posicion) state::EnRegistro<tipo>::type miembro = defecto;
  LLAVERO_CAMPOS_GUARDADOS(LLAVERO_MIEMBRO)
#undef LLAVERO_MIEMBRO
};
