#pragma once
// Heredable: the game's only shared state. One instance is live; every behaviour reaches it
// through Heredable::heredable, changes its fields directly and calls Guardar() right after.
#include <string>

#include "host/behaviour.h"
#include "host/ref.h"
#include "state/datos_a_guardar.h"

class Heredable : public host::Behaviour {
 public:
  /// The live instance. Empty until the first instance is created, and answers "gone" (alive() false,
  /// -> throws MissingReference) once the live instance's scene object has been destroyed.
  static host::BehaviourRef<Heredable> heredable;

  /// Full path of the save file: the data directory followed directly by "/datos.dat". Never saved.
  std::string rutaArchivo;

  // The game-state fields at their first-run defaults; campos_guardados.h gives each one's meaning.
#define LLAVERO_CAMPO(tipo, campo, defecto, ...) tipo campo = defecto;
  LLAVERO_CAMPOS(LLAVERO_CAMPO, LLAVERO_CAMPO)
#undef LLAVERO_CAMPO

  /// Creation: becomes the live instance and is kept across loads, or, when another instance is live,
  /// destroys its own object; then Cargar.
  void onCreate() override;

  /// Hands the whole save record, encoded from the current field values, to the storage service, which
  /// skips bytes already on disk and, on the desktop, writes on its own thread. A failing write leaves
  /// the fields as they are, logs one error when writing starts to fail and one info line when it works
  /// again.
  void Guardar();

  /// The saved fields as a save record.
  DatosAGuardar toRecord() const;

 private:
  /// Fills the fields from the save file, or with the first-run defaults when there is none. A damaged
  /// file gives the first-run defaults too, one warning, and is kept as datos.dat.corrupt (.1, .2, ...),
  /// or, when it cannot go aside, stays and is never overwritten; a file that cannot be read at all (a
  /// permission, an I/O error, not a regular file) gives the defaults, one error, and is never
  /// overwritten. With no data directory nothing is read.
  void Cargar();
  /// Copies the record's members into the fields; puntuacion2 to puntuacion8 and rutaArchivo are not touched.
  /// A record's null string (only a foreign writer produces one) is no scene to resume: the default.
  void fromRecord(const DatosAGuardar& d);

  std::string bytes_;         ///< reused by every Guardar
  bool keepFile_ = false;     ///< the save file could not be read: this run never overwrites it
};
