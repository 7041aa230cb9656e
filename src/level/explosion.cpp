/*
 * A one-step timetable without a start flag: from 0.6 s on, both objects are hidden again in each
 * frame.
 */
#include "level/explosion.h"

#include "host/scene_object.h"
#include "level/horario.h"

void explosion::onFrame() {
  level::sigueHorario(true, tiempo, frameTime(), {
      {0.6f, [this] {
         explo->hide();
         mounstro->hide();
       }},
  });
}
