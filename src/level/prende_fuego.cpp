/*
 * Goes through the six key flags once at start and shows the fires of taken keys whose part is
 * switched on.
 */
#include "level/prende_fuego.h"

#include "host/scene_object.h"
#include "level/llave_tomada.h"

void prende_fuego::onStart() {
  Heredable& estado = *Heredable::heredable;
  const host::ObjectRef* fuegos[] = {&fuego1, &fuego2, &fuego3, &fuego4, &fuego5, &fuego6};
  for (int llave = 1; llave <= 6; ++llave) {
    const bool cubierta = llave <= 3 ? part1 : part2;
    // Key 4 looks at part2 and fuegos[3]. The loop stays within 1 to 6, so the flag pointer is
    // never null here.
    if (cubierta && *level::banderaDeLlave(estado, llave)) (*fuegos[llave - 1])->show();
  }
}
