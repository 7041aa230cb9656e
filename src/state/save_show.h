#pragma once
// `llavero save show FILE`: the save record of a file as JSON.
#include <iosfwd>
#include <string>

#include "host/exit_code.h"
#include "state/datos_a_guardar.h"

/// Prints every member of the save record in `path` as one JSON object in member order.
/// Floats are exact (the shortest text that reads back to the same bits; non-finite values as the
/// strings "Infinity", "-Infinity", "NaN", or "NaN(0x7fa00000)" for a NaN with another bit pattern);
/// a null Gnivel is null. When the file cannot be read as a save record, writes a one-line reason to
/// `err` and the show has failed.
host::ExitCode saveShow(const std::string& path, std::ostream& out, std::ostream& err);

/// The JSON text saveShow prints for a record (no trailing newline).
std::string saveJson(const DatosAGuardar& record);
