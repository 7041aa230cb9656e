/*
 * Shuttles ct between two points by one timer: once tiempo reaches t it stays past it, so the
 * platform steps in every frame until arrival zeroes it. Contacts hand the character to carga,
 * with ct as the carrier.
 */
#include "enemies/plataformas.h"

#include "enemies/carga.h"
#include "enemies/dos_puntos.h"
#include "host/scene_object.h"

void plataformas::onStart() { dos_puntos::inicio(ct, TB, A, B, next); }

void plataformas::onFrame() {
  tiempo += frameTime();
  if (tiempo >= t) movimiento();
}

void plataformas::onContact(host::SceneObject& other) { carga::toma(*ct, other); }

void plataformas::onContactEnd(host::SceneObject& other) { carga::suelta(other); }

void plataformas::movimiento() {
  if (!dos_puntos::paso(*ct, next, speed * frameTime())) return;
  cambio();
  tiempo = 0;
}

void plataformas::cambio() { dos_puntos::cambio(A, B, next); }
