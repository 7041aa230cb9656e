#include "state/heredable.h"

#include "host/host.h"
#include "state/nrbf.h"
#include "state/save_file.h"

host::BehaviourRef<Heredable> Heredable::heredable;

void Heredable::onCreate() {
  rutaArchivo = host().storage().dataDirectory() + "/datos.dat";
  if (!heredable.alive()) {
    heredable = host::BehaviourRef<Heredable>(this, host::ObjectRef(object()));
    host().scenes().keep(object());
  } else {
    // Another instance is live: this copy removes itself; the live one is not touched nor reloaded.
    host().scenes().destroy(object());
  }
  Cargar();
}

void Heredable::Cargar() {
  const bool live = heredable.get() == this;
  std::string bytes, error;
  switch (state::readSaveFile(rutaArchivo, bytes, error)) {
    case state::ReadResult::Missing:
      fromRecord(DatosAGuardar{});  // first run
      return;
    case state::ReadResult::Ok: {
      DatosAGuardar d;
      if (state::decode(bytes, d, &error)) {
        fromRecord(d);
        return;
      }
      break;
    }
    case state::ReadResult::Failed: break;
  }
  fromRecord(DatosAGuardar{});
  // A copy that is removing itself only fills fields nobody reads; the live instance owns the file.
  if (!live) return;
  std::string message = "save file " + rutaArchivo + " is not a readable save record (" + error +
                        "); starting from the first-run state";
  std::string moveError;
  if (state::keepAsideCorrupt(rutaArchivo, moveError))
    message += "; the unreadable file is kept as " + state::corruptPath(rutaArchivo);
  else
    message += "; " + moveError;
  host().log().warning(message);
}

void Heredable::Guardar() {
  state::encode(toRecord(), bytes_);
  std::string error;
  if (!state::writeSaveFileAtomically(rutaArchivo, bytes_, error)) {
    if (!writeFailing_)
      host().log().error("cannot save the game: " + error + "; play goes on and every save tries again");
    writeFailing_ = true;
    return;
  }
  if (writeFailing_) host().log().info("saving works again: " + rutaArchivo + " is up to date");
  writeFailing_ = false;
}

DatosAGuardar Heredable::toRecord() const {
  DatosAGuardar d;
  d.poss = poss;
  d.fuerza = fuerza;
  d.vidas = vidas;
  d.m = m;
  d.clock = clock;
  d.clock1 = clock1;
  d.clock2 = clock2;
  d.clock3 = clock3;
  d.clock4 = clock4;
  d.clock5 = clock5;
  d.clock6 = clock6;
  d.act = act;
  d.act2 = act2;
  d.final = final;
  d.QP = Qp;
  d.pn = pn;
  d.velV = VelV;
  d.Gnivel = Gnivel;
  d.video = video;
  d.anuncios = anuncios;
  d.puerta1 = puerta1;
  d.puerta2 = puerta2;
  d.puntuacion1 = puntuacion1;
  d.nm = nm;
  d.T1 = T1;
  d.C2 = C2;
  d.reinicio1 = reinicio1;
  d.reinicio2 = reinicio2;
  d.reinicio3 = reinicio3;
  d.reinicio4 = reinicio4;
  d.reinicio5 = reinicio5;
  d.reinicio6 = reinicio6;
  d.reinicio7 = reinicio7;
  d.reinicio8 = reinicio8;
  d.reinicio9 = reinicio9;
  d.cero = cero;
  d.T2 = T2;
  d.NR2 = NR2;
  d.p2 = p2;
  d.primera = primera;
  d.punto = punto;
  d.cont = cont;
  d.sonido = sonido;
  return d;
}

void Heredable::fromRecord(const DatosAGuardar& d) {
  poss = d.poss;
  fuerza = d.fuerza;
  vidas = d.vidas;
  m = d.m;
  clock = d.clock;
  clock1 = d.clock1;
  clock2 = d.clock2;
  clock3 = d.clock3;
  clock4 = d.clock4;
  clock5 = d.clock5;
  clock6 = d.clock6;
  act = d.act;
  act2 = d.act2;
  final = d.final;
  Qp = d.QP;
  pn = d.pn;
  VelV = d.velV;
  // A record's null string (only a foreign writer produces one) is no scene to resume: take the default.
  Gnivel = d.Gnivel ? *d.Gnivel : *DatosAGuardar{}.Gnivel;
  video = d.video;
  anuncios = d.anuncios;
  puerta1 = d.puerta1;
  puerta2 = d.puerta2;
  puntuacion1 = d.puntuacion1;
  nm = d.nm;
  T1 = d.T1;
  C2 = d.C2;
  reinicio1 = d.reinicio1;
  reinicio2 = d.reinicio2;
  reinicio3 = d.reinicio3;
  reinicio4 = d.reinicio4;
  reinicio5 = d.reinicio5;
  reinicio6 = d.reinicio6;
  reinicio7 = d.reinicio7;
  reinicio8 = d.reinicio8;
  reinicio9 = d.reinicio9;
  cero = d.cero;
  T2 = d.T2;
  NR2 = d.NR2;
  p2 = d.p2;
  primera = d.primera;
  punto = d.punto;
  cont = d.cont;
  sonido = d.sonido;
}
