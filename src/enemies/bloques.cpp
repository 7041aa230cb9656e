#include "enemies/bloques.h"

#include <array>
#include <span>

#include "enemies/partes.h"
#include "host/scene_object.h"
#include "state/heredable.h"

namespace {
// Blocks of each group, in the order they are shown (a block named twice is shown twice).
const std::array<int, 8> grupo1{1, 5, 8, 6, 2, 4, 1, 6};
const std::array<int, 6> grupo2{0, 1, 2, 3, 4, 8};
const std::array<int, 6> grupo3{6, 5, 4, 7, 2, 3};
const std::array<int, 6> grupo4{0, 1, 2, 3, 6, 5};
const std::array<int, 6> grupo5{0, 2, 3, 8, 4, 5};

std::span<const int> grupo(int nivel) {
  switch (nivel) {
    case 1: return grupo1;
    case 2: return grupo2;
    case 3: return grupo3;
    case 4: return grupo4;
    case 5: return grupo5;
    default: return {};
  }
}
}  // namespace

void Bloques::onFrame() {
  if (Heredable::heredable->cero) {
    t = 0;
    Heredable::heredable->cero = false;
    Heredable::heredable->Guardar();
  }
  t += frameTime();
  reglas();
  muestraGrupo();
}

void Bloques::reglas() {
  // Later windows override earlier ones; 43 s exactly and 54 to 55 s match no window, so the
  // group of the frame before stands.
  if (t >= 0 && t < 26) nivel = 1;
  if (t >= 16 && t < 26) nivel = 2;
  if (t >= 26 && t < 28) {
    num = 1;
    nivel = 0;
  }
  if (t >= 28 && t < 29) nivel = 3;
  if (t >= 29 && t < 42) nivel = 0;
  if (t >= 42 && t < 43) nivel = 4;
  if (t > 43 && t < 52) nivel = 0;
  if (t >= 52 && t < 54) nivel = 5;
  if (t >= 55 && t < 63) nivel = 0;
  if (t >= 63 && t < 64) {
    const int cont = Heredable::heredable->cont;
    if (cont == 0) bola1->show();
    if (cont == 1) bola2->show();
    if (cont == 2) bola3->show();
  }
}

void Bloques::muestraGrupo() {
  for (int i : grupo(nivel)) partes::elemento(Block, i).show();
}
