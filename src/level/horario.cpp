/*
 * The two halves of a timetable frame: avanza moves the timer, aplica runs what is due.
 */
#include "level/horario.h"

namespace level {

bool avanza(bool enMarcha, float& tiempo, float frameTime) {
  if (!enMarcha) return false;
  // Added before the steps are checked: at 1.9 s, a frame of 0.2 s makes a 2 s step due at once.
  tiempo += frameTime;
  return true;
}

void aplica(float tiempo, std::initializer_list<Paso> pasos) {
  for (const Paso& p : pasos)
    if (tiempo >= p.desde) p();
}

}  // namespace level
