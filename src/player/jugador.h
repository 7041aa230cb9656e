#pragma once
// What the two player controllers share: placement at the entry point, walking, the held jump, the
// power, and the death that spends a life. Movimiento1 and caminaV each add their own physics step;
// caminaV also changes the jump request and the firing through pedirSalto and alDisparar.
#include <string>

#include "host/behaviour.h"
#include "host/math.h"
#include "host/parts.h"
#include "host/physics.h"
#include "host/ref.h"

/// How a chapter names things that differ between the two controllers.
struct Capitulo {
  bool segundo;        ///< written to C2 at start and before "continue"
  const char* correr;  ///< animation flag while walking on the ground
  const char* salto;   ///< the ground/air flag cleared with the walking flag on key release
};

class Jugador : public host::Behaviour {
 public:
  // Scene-set.
  host::ObjectRef ct;  ///< the object placed at start (the character's own root)
  host::Vec3 i;        ///< local position of the default start (poss 0)
  host::Vec3 a, b, c, d, e;  ///< local positions of the entry points for poss 1 to 5
  bool cambio = false;       ///< face left at the default start
  float Fuerza = 70;         ///< upward speed of a jump, units/s
  float Radio = 0.5f;        ///< radius of the ground probe, units
  float velocidad = 0;       ///< walking speed, units/s
  host::ObjectRef pie;       ///< centre of the ground probe (the feet)
  host::LayerMask sueloLayer;
  bool final = false;   ///< free-death level; a fired power ends the level by loading vf
  bool normal = true;   ///< turns the game state's free-death mode off again at creation
  host::ObjectRef muerte, pp, sali, poder;  ///< death, running, jump and power effects
  std::string Nivel;    ///< this level's scene
  std::string vf;       ///< loaded 0.3 s after firing in a final level

  bool PuedoSaltar = false;  ///< the last ground probe found ground
  bool pig = false;          ///< dying; never cleared, the level is reloaded instead

  // Bound to the on-screen buttons.
  void deretrue();
  void derefalse();
  void izqtrue();
  void izqfalse();
  void saltrue();
  void salfalse();
  void PBtrue();
  void PBfalse();
  void CargaNivel(std::string Nombre);

  /// Falling: the body's vertical velocity is below 0.
  bool caer() const;

  void onCreate() override;
  void onStart() override;
  void onFrame() override;
  void onTriggerEnter(host::SceneObject& other) override;

 protected:
  explicit Jugador(Capitulo capitulo) : capitulo_(capitulo) {}

  /// The ground probe both physics steps begin with.
  bool sondearSuelo() const;
  host::SpriteRenderer& sprite() const;
  host::Animator& animator() const;
  host::Body2D& cuerpo() const;

  /// A jump starts while grounded.
  virtual void pedirSalto();
  /// Just before the power is shown.
  virtual void alDisparar() {}

  bool derecha = false, izquierda = false;  ///< on-screen right / left held
  bool sal = false;  ///< on-screen jump held, and the held jump may still rise
  bool fb = false;   ///< on-screen power button held
  bool o = false;    ///< a jump is being applied
  float yop = 0;     ///< extra upward speed of the jump being applied

 private:
  void colocar();
  /// The death sequence; while dying it is the whole frame.
  void morir();
  void saltar();
  void caminar(float sentido, bool espejo);

  Capitulo capitulo_;
  bool power = false;
  float t2 = 0;      ///< seconds since the power was fired
  float tiempo = 0;  ///< seconds since dying began
  host::Body2D* cuerpo_ = nullptr;
  host::Animator* animator_ = nullptr;
};
