#include "level/lectura.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "host/scene_object.h"
#include "host/texts.h"

namespace level {

namespace {

// A word holds something besides punctuation: the " / " between two keys is not read.
int palabras(std::string_view texto) {
  int n = 0;
  bool cuenta = false;
  for (unsigned char c : texto) {
    const bool espacio = std::isspace(c) != 0;
    if (espacio) {
      n += cuenta;
      cuenta = false;
    } else if (std::ispunct(c) == 0) {
      cuenta = true;
    }
  }
  return n + cuenta;
}

}  // namespace

float esperaDeTarjeta(const host::Texts& texts, const std::vector<host::ObjectRef>& leer, bool sigue, float demora) {
  if (sigue || leer.empty()) return demora;
  int total = 0;
  for (const auto& ref : leer) {
    const host::UiControl* ui = ref ? ref->ui() : nullptr;
    if (!ui) continue;
    // The wording for keys names them and may be the longer one; a card is read in either.
    int enPantalla = palabras(texts.shown(ui->text.text));
    if (!ui->text.keys.empty()) enPantalla = std::max(enPantalla, palabras(texts.shown(ui->text.keys)));
    total += enPantalla;
  }
  return std::max(demora, std::max(2.5f, 0.3f * static_cast<float>(total)));
}

}  // namespace level
