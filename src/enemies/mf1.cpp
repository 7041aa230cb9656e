/*
 * Takes both points afresh in each frame, so next follows a moving marker and no arrival test or
 * swap is needed.
 */
#include "enemies/mf1.h"

#include "enemies/dos_puntos.h"
#include "host/scene_object.h"

void MF1::onStart() { dos_puntos::inicio(ct, TB, A, B, next); }

void MF1::onFrame() { movimiento(); }

void MF1::movimiento() {
  dos_puntos::inicio(ct, TB, A, B, next);
  dos_puntos::avanza(*ct, next, speed * frameTime());
}
