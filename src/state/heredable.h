#pragma once
// Heredable: the game's only shared state. One instance is live; every behaviour reaches it
// through Heredable::heredable, changes its fields directly and calls Guardar() right after.
#include <string>

#include "host/behaviour.h"
#include "host/ref.h"
#include "state/datos_a_guardar.h"
#include "state/nombres.h"

class Heredable : public host::Behaviour {
 public:
  /// The live instance. Empty until the first instance is created, and answers "gone" (alive() false,
  /// -> throws MissingReference) once the live instance's scene object has been destroyed.
  static host::BehaviourRef<Heredable> heredable;

  /// Full path of the save file: the data directory followed directly by "/datos.dat". Never saved.
  std::string rutaArchivo;

  // The game-state fields, in declaration order, at their first-run defaults.
  bool final = false;         ///< free-death mode: a death refills vidas to 5
  bool Qp = false;            ///< the quitaGli story scene has been played (save member QP)
  float pn = 0;               ///< progress mark of a staged level (0, 1, 2)
  int poss = 0;               ///< entry point of the next level start (0 default, 1 to 5 starts a to e)
  int fuerza = 0;             ///< power charge; the power fires only at exactly 3
  int vidas = 5;              ///< spare lives
  int clock = 0;              ///< keys collected in this chapter run (0 to 7)
  bool clock1 = false;        ///< key 1 taken
  bool clock2 = false;        ///< key 2 taken
  bool clock3 = false;        ///< key 3 taken
  bool clock4 = false;        ///< key 4 taken
  bool clock5 = false;        ///< key 5 taken
  bool clock6 = false;        ///< key 6 taken
  bool act = true;            ///< the reveal story scene is still to be played
  bool act2 = false;          ///< the reveal story scene has been played
  int m = 0;                  ///< only saved and loaded
  std::string Gnivel = escena::RLogonim1;  ///< name of the scene to resume
  float video = 0;            ///< rewarded videos watched since the last game over
  float VelV = 35;            ///< tilt sensitivity, 0 to 100 (save member velV)
  bool anuncios = true;       ///< only saved and loaded
  bool puerta1 = false;       ///< door 1 has been opened
  bool puerta2 = false;       ///< door 2 has been opened
  float puntuacion1 = 0;      ///< game overs in chapter one
  float puntuacion2 = 0;      ///< game overs in chapter two; not saved, 0 after every program start
  float puntuacion3 = 0;      ///< unused, not saved
  float puntuacion4 = 0;      ///< unused, not saved
  float puntuacion5 = 0;      ///< unused, not saved
  float puntuacion6 = 0;      ///< unused, not saved
  float puntuacion7 = 0;      ///< unused, not saved
  float puntuacion8 = 0;      ///< unused, not saved
  float nm = 0;               ///< entries into enemy trigger areas over the life of the save file
  bool T1 = false;            ///< chapter one completed
  bool C2 = false;            ///< the current run is in chapter two
  bool reinicio1 = false;     ///< ball 1 of the ball-and-block set piece must start again
  bool reinicio2 = false;     ///< ball 2 must start again
  bool reinicio3 = false;     ///< ball 3 must start again
  bool reinicio4 = false;     ///< ball 4 must start again
  bool reinicio5 = false;     ///< ball 5 must start again
  bool reinicio6 = false;     ///< ball 6 must start again
  bool reinicio7 = false;     ///< ball 7 must start again
  bool reinicio8 = false;     ///< ball 8 must start again
  bool reinicio9 = false;     ///< ball 9 must start again
  bool cero = false;          ///< the block sequence must restart its timer
  bool T2 = false;            ///< chapter two completed
  bool NR2 = false;           ///< paused through the chapter-two pause: the index restarts chapter two
  bool p2 = true;             ///< the chapter-two tutorial has not yet been offered
  bool primera = false;       ///< only saved and loaded
  int punto = 0;              ///< last chapter-two checkpoint reached (0 to 5)
  int cont = 0;               ///< hits counted in the ball-and-block set piece
  bool sonido = true;         ///< only saved and loaded

  /// Creation: becomes the live instance and is kept across loads, or, when another instance is live,
  /// destroys its own object; then Cargar.
  void onCreate() override;

  /// Writes the whole save file from the current field values. A failing write leaves the fields as
  /// they are, logs one error when writing starts to fail and one info line when it works again.
  void Guardar();

  /// The saved fields as a save record (Qp into QP, VelV into velV).
  DatosAGuardar toRecord() const;

 private:
  /// Fills the fields from the save file, or with the first-run defaults when there is none. An
  /// unreadable file gives the first-run defaults too, one warning, and is kept as datos.dat.corrupt.
  void Cargar();
  /// Copies the 43 members into the fields; puntuacion2 to puntuacion8 and rutaArchivo are not touched.
  void fromRecord(const DatosAGuardar& d);

  std::string bytes_;         ///< reused by every Guardar
  bool writeFailing_ = false;  ///< the last Guardar failed and its error has been logged
};
