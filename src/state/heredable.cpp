#include "state/heredable.h"

#include "host/host.h"
#include "host/storage.h"
#include "state/nrbf.h"
#include "state/save_file.h"

host::BehaviourRef<Heredable> Heredable::heredable;

void Heredable::onCreate() {
  // No data directory: no file to read (never one in the current directory).
  const std::string& dir = host().storage().dataDirectory();
  rutaArchivo = dir.empty() ? "" : dir + "/" + host::kSaveFile;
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
  // Only the live instance touches the folder, and only while the game saves: another running game
  // may own it.
  const bool owner = heredable.get() == this && host().storage().notSaving().empty();
  if (owner) {
    // Our own saves still on their way land first; a kill or power cut may have left temporaries.
    host().storage().flush();
    host::removeStaleTemporaries(rutaArchivo);
  }
  std::string bytes, error;
  switch (state::readSaveFile(rutaArchivo, bytes, error)) {
    case state::ReadResult::Missing:
      fromRecord(DatosAGuardar{});  // first run
      return;
    case state::ReadResult::Ok: {
      DatosAGuardar d;
      if (state::decode(bytes, d, &error)) {
        fromRecord(d);
        if (owner) host().storage().known(rutaArchivo, bytes);
        return;
      }
      break;
    }
    case state::ReadResult::Unreadable:
      fromRecord(DatosAGuardar{});
      if (!owner) return;
      // Not damage: the progress may be whole behind a permission or a disk fault, so it stays untouched.
      keepFile_ = true;
      host().log().error("save file " + rutaArchivo + " cannot be read (" + error +
                         "); playing from the first-run state without saving, so the file is left as it is");
      return;
    case state::ReadResult::TooLarge: break;
  }
  fromRecord(DatosAGuardar{});
  // A copy that is removing itself only fills fields nobody reads; the live instance owns the file.
  if (!owner) return;
  std::string message = "save file " + rutaArchivo + " is not a readable save record (" + error +
                        "); starting from the first-run state";
  std::string keptAs, moveError;
  if (state::keepAsideCorrupt(rutaArchivo, keptAs, moveError)) {
    message += "; the unreadable file is kept as " + keptAs;
  } else {
    // Where it cannot go aside it stays, and no save of this run replaces it.
    keepFile_ = true;
    message += "; " + moveError + ", so it is left as it is and this run does not save";
  }
  host().log().warning(message);
}

void Heredable::Guardar() {
  state::encode(toRecord(), bytes_);
  if (!keepFile_ && !rutaArchivo.empty()) host().storage().save(rutaArchivo, bytes_);
}

DatosAGuardar Heredable::toRecord() const {
  DatosAGuardar d;
#define LLAVERO_AL_REGISTRO(tipo, campo, defecto, miembro, posicion, acerca) d.miembro = campo;
  LLAVERO_CAMPOS_GUARDADOS(LLAVERO_AL_REGISTRO)
#undef LLAVERO_AL_REGISTRO
  return d;
}

namespace {

template <class T, class D>
T leido(const T& valor, const D&) {
  return valor;
}
template <class D>
std::string leido(const std::optional<std::string>& valor, const D& defecto) {
  return valor ? *valor : std::string(defecto);
}

}  // namespace

void Heredable::fromRecord(const DatosAGuardar& d) {
#define LLAVERO_DEL_REGISTRO(tipo, campo, defecto, miembro, posicion, acerca) campo = leido(d.miembro, defecto);
  LLAVERO_CAMPOS_GUARDADOS(LLAVERO_DEL_REGISTRO)
#undef LLAVERO_DEL_REGISTRO
}
