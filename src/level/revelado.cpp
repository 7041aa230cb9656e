/*
 * Keeps no state of its own: the caller owns the timer and passes its value, and every step
 * already reached is applied again in the listed order.
 */
#include "level/revelado.h"

#include "host/scene_object.h"
#include "level/horario.h"

namespace level {

void revelaCuatro(float tiempo, const host::ObjectRef& camara1, const host::ObjectRef& camara2,
                  const host::ObjectRef& aparece1, const host::ObjectRef& aparece2, const host::ObjectRef& aparece3,
                  const host::ObjectRef& aparece4) {
  aplica(tiempo, {
      {0.5f, [&] {
         camara1->hide();
         camara2->show();
       }},
      {1.0f, [&] { aparece1->show(); }},
      {2.0f, [&] { aparece2->show(); }},
      {3.0f, [&] { aparece3->show(); }},
      {4.0f, [&] { aparece4->show(); }},
      {4.2f, [&] {
         // From 4.2 s on, the 0.5 s step has just switched to camara2 in this same call. Being
         // listed last, this step wins, so it must stay after that one.
         camara1->show();
         camara2->hide();
       }},
  });
}

}  // namespace level
