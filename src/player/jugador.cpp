/*
 * Button handlers and trigger hits leave flags behind, and onFrame acts on them and on the
 * keyboard in a fixed order: power timer, death, jump, firing, walking. The derived classes'
 * physics steps supply PuedoSaltar, which gates the shared jump request and the running animation.
 * Lives, charge and entry point live in the shared state and are saved before a death reloads the
 * level, because the reload starts over with a new controller.
 */
#include "player/jugador.h"

#include "host/host.h"
#include "host/scene_object.h"
#include "state/heredable.h"
#include "state/nombres.h"

namespace {

// The live game state; without one the host logs the missing reference once.
Heredable& estado() { return *Heredable::heredable.operator->(); }

constexpr float kMuerte = 0.45f;      // seconds of the death effect before the level restarts
constexpr float kFinDeNivel = 0.3f;   // seconds from firing to vf in a final level
constexpr float kPoder = 1.0f;        // seconds the power stays out
constexpr float kPasoSalto = 1.2f;    // boost added per frame of a held jump
constexpr float kTopeSalto = 7.0f;    // the boost stops growing here
constexpr float kSueltaSalto = 6.0f;  // past this the held button stops counting

}  // namespace

void Jugador::deretrue() { derecha = true; }

// If the other direction is still held on the ground, caminar turns the flag and the effect back
// on in the next frame.
void Jugador::derefalse() {
  derecha = false;
  animator().setBool(capitulo_.correr, false);
  pp->hide();
}

void Jugador::izqtrue() { izquierda = true; }

void Jugador::izqfalse() {
  izquierda = false;
  animator().setBool(capitulo_.correr, false);
  pp->hide();
}

void Jugador::saltrue() {
  sali->show();
  sal = true;
  pp->hide();
}

void Jugador::salfalse() { sal = false; }
void Jugador::PBtrue() { fb = true; }
void Jugador::PBfalse() { fb = false; }
void Jugador::CargaNivel(std::string Nombre) { host().scenes().load(Nombre); }

bool Jugador::caer() const { return cuerpo().velocity().y < 0; }

host::SpriteRenderer& Jugador::sprite() const {
  if (!object().sprite()) throw host::MissingReference("the character has no sprite");
  return *object().sprite();
}

host::Animator& Jugador::animator() const {
  if (!animator_) throw host::MissingReference("the character has no animator");
  return *animator_;
}

host::Body2D& Jugador::cuerpo() const {
  if (!cuerpo_) throw host::MissingReference("the character has no 2D body");
  return *cuerpo_;
}

bool Jugador::sondearSuelo() const {
  host::Vec3 p = pie->position();
  return host().physics().overlapCircle({p.x, p.y, 0}, Radio, sueloLayer);
}

void Jugador::onCreate() {
  animator_ = object().animator();
  estado().final = final;
  estado().Guardar();
  // normal wins over final in the shared state only; the member final keeps its value and still
  // decides whether firing loads vf.
  if (normal) {
    estado().final = false;
    estado().Guardar();
  }
}

void Jugador::onStart() {
  estado().C2 = capitulo_.segundo;
  estado().Guardar();
  estado().Gnivel = Nivel;
  estado().fuerza = 0;
  colocar();
  // Writes out Gnivel, the cleared charge and the poss that colocar may just have reset to 0.
  estado().Guardar();
  // cuerpo() throws until this assignment, so nothing that runs earlier may use the body.
  cuerpo_ = object().body();
}

void Jugador::colocar() {
  int& poss = estado().poss;
  switch (poss) {
    case 0:
      ct->setLocalPosition(i);
      if (cambio) sprite().flipX = true;
      break;
    case 1:
      ct->setLocalPosition(a);
      poss = 0;
      sprite().flipX = true;
      break;
    case 2:
      ct->setLocalPosition(b);
      poss = 0;
      break;
    case 3:
      ct->setLocalPosition(c);
      sprite().flipX = false;
      poss = 0;
      break;
    // 4 and 5 are not consumed: every later start of the level begins there again.
    case 4:
      ct->setLocalPosition(d);
      sprite().flipX = true;
      break;
    case 5:
      ct->setLocalPosition(e);
      sprite().flipX = true;
      break;
    default:
      break;
  }
}

void Jugador::onFrame() {
  const host::Input& in = host().input();
  const float dt = frameTime();

  if (estado().clock == 6) {
    estado().final = true;
    estado().Guardar();
  }

  if (power) {
    t2 += dt;
    if (final && t2 >= kFinDeNivel) host().scenes().load(vf);
    if (t2 >= kPoder) {
      poder->hide();
      estado().fuerza = 0;
      estado().Guardar();
      t2 = 0;
      power = false;
    }
  }

  // The power timer above keeps running during the death, so a power fired just before it can
  // still load vf in a final level.
  if (pig) {
    morir();
    return;
  }

  pedirSalto();
  saltar();
  // A keyboard jump leaves sal false, so it ends here after a single frame at plain Fuerza. Only
  // the on-screen button keeps o set and lets yop grow.
  if (in.released(host::Key::Space) || !sal) {
    yop = 0;
    o = false;
  }

  // fuerza stays 3 until the timer clears it, so holding fb repeats this block each frame. t2 is
  // not restarted, and the power still ends one second after the first shot.
  if (estado().fuerza == 3 && (in.released(host::Key::Q) || fb)) {
    alDisparar();
    poder->show();
    power = true;
  }

  if (in.held(host::Key::D) || derecha) caminar(1, false);
  if (in.held(host::Key::A) || izquierda) caminar(-1, true);

  if (in.released(host::Key::A) || in.released(host::Key::D) || in.released(host::Key::Space)) {
    animator().setBool(capitulo_.correr, false);
    animator().setBool(capitulo_.salto, false);
    animator().setBool("izq", false);
    pp->hide();
  }
}

void Jugador::morir() {
  tiempo += frameTime();
  animator().setBool("muere", true);
  host().input().vibrate();
  muerte->show();
  if (tiempo < kMuerte) return;

  // The count is tested before it is spent: a death with vidas at 1 saves 0 and reloads the level,
  // and the next death goes to the continue scene. The test also comes before the refill, so
  // free-death mode does not help at 0.
  Heredable& h = estado();
  // A negative count (only a hand-edited save can hold one) is as spent as 0, so it cannot give
  // endless lives.
  if (h.vidas <= 0) {
    h.C2 = capitulo_.segundo;
    h.Guardar();
    host().scenes().load(escena::continuar);
    return;
  }
  if (h.clock > 5 || h.final) {
    h.vidas = 5;
  } else {
    h.vidas -= 1;
    h.fuerza = 0;
  }
  h.Guardar();
  host().scenes().load(Nivel);
}

void Jugador::pedirSalto() {
  if (!PuedoSaltar) return;
  yop = 0;
  if (host().input().pressed(host::Key::Space) || sal) o = true;
}

// Sets the vertical speed outright, replacing what gravity did since the last frame. With Fuerza
// at 70, successive airborne frames give 70, 71.2, 72.4 and so on; once yop passes 6, sal drops
// and onFrame ends the jump in that same frame.
void Jugador::saltar() {
  if (!o) return;
  sali->show();
  cuerpo().setVelocity({cuerpo().velocity().x, Fuerza + yop, 0});
  if (yop < kTopeSalto) {
    yop += kPasoSalto;
    if (yop > kSueltaSalto) sal = false;
  } else {
    yop = 0;
    o = false;
  }
}

void Jugador::caminar(float sentido, bool espejo) {
  sprite().flipX = espejo;
  if (PuedoSaltar) {
    animator().setBool(capitulo_.correr, true);
    pp->show();
  }
  object().translate({sentido * velocidad * frameTime(), 0, 0});
}

void Jugador::onTriggerEnter(host::SceneObject& other) {
  if (other.tag == etiqueta::Enemigo) {
    estado().nm += 1;
    estado().Guardar();
    pig = true;
  }
  // The bound lets clock step from 6 to 7 and no further.
  if (other.tag == etiqueta::clock && estado().clock <= 6) {
    estado().clock += 1;
    estado().Guardar();
  }
}
