#include "player/camina_v.h"

#include <cmath>

#include "host/host.h"
#include "host/scene_object.h"
#include "state/heredable.h"

namespace {
constexpr float kGiro = 0.06f;  // a smaller tilt move leaves the facing alone
}  // namespace

void caminaV::onCreate() {
  if (tutorial) {
    Heredable::heredable->vidas = 7;
    Heredable::heredable->Guardar();
  }
  Jugador::onCreate();
}

void caminaV::onStart() {
  // Read once: a change of the option shows from the next level start.
  speed = Heredable::heredable->VelV;
  Jugador::onStart();
}

void caminaV::onPhysicsStep() {
  PuedoSaltar = sondearSuelo();
  if (boxvuela) bt->show();
  animator().setBool("vuela", !PuedoSaltar);
  if (PuedoSaltar)
    enTierra();
  else
    enElAire();
}

void caminaV::enTierra() {
  f1->show();
  f2->show();
  bp->show();
  boxvuela = false;
  bt->hide();
  if (tutorial) {
    tuto1->hide();
    tuto2->hide();
  }
  sali->hide();
}

void caminaV::enElAire() {
  // The on-screen direction buttons count as let go: they are pressed again after landing.
  derefalse();
  izqfalse();
  f1->hide();
  bp->hide();
  f2->hide();
  boxvuela = true;
  if (tutorial) {
    tuto1->show();
    tuto2->show();
  }
  x1 = object().position().x;
  object().translateWorld({host().input().accelerometer().x * frameTime() * speed, 0, 0});
  y1 = object().position().x;
  if (std::fabs(x1 - y1) >= kGiro) sprite().flipX = x1 >= y1;
  pp->hide();
}

void caminaV::pedirSalto() {
  if (!vuela) {
    Jugador::pedirSalto();
    return;
  }
  // A flap: a fixed upward speed per press, also in the air; the held-jump boost stays out of it.
  PuedoSaltar = true;
  if (host().input().pressed(host::Key::Space) || sal) {
    cuerpo().setVelocity({cuerpo().velocity().x, pv, 0});
    sal = false;
  }
}

void caminaV::alDisparar() {
  // Only the left button is let go.
  izquierda = false;
  animator().setBool("camina", false);
}
