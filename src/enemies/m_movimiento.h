#pragma once
// A vehicle that drives back and forth between two points with a wait at each end, spinning four
// wheels, turning its sprite and swapping two decorations at every end, optionally alternating two
// speeds; the power ("poder") knocks it out.
#include "host/behaviour.h"
#include "host/math.h"
#include "host/parts.h"
#include "host/ref.h"

class M_movimiento : public host::Behaviour {
 public:
  host::ObjectRef este;  ///< hidden when the power hits

 private:
  host::Vec3 A;  ///< start point: local position of ct at start
  host::Vec3 B;  ///< far point: local position of TB at start

 public:
  host::Vec3 next;   ///< the point now steered to
  float speed = 0;   ///< speed of the current leg, units per second
  float speed2 = 0;  ///< leg speed towards A when doble
  float speed3 = 0;  ///< leg speed towards B when doble

 private:
  bool r = false;  ///< read by nothing

 public:
  host::ObjectRef ct;      ///< the object that is moved
  host::ObjectRef explos;  ///< read by nothing
  host::ObjectRef TB;      ///< marker whose local position gives B (set by the scene)

 private:
  float tiempo = 0;  ///< seconds since the last arrival

 public:
  float t = 0;  ///< wait at each end, seconds

 private:
  host::Animator* animator = nullptr;  ///< read by nothing

 public:
  bool desaparece = false;  ///< read by nothing
  bool doble = false;       ///< alternate speed2 and speed3
  host::ObjectRef des;      ///< read by nothing
  host::ObjectRef rue1;     ///< second pair of wheels (set by the scene)
  host::ObjectRef rue2;
  host::ObjectRef rueda1;   ///< first wheel (set by the scene)
  host::ObjectRef R1;       ///< shown while the sprite is unmirrored
  host::ObjectRef R2;       ///< shown while the sprite is mirrored
  host::ObjectRef rueda2;   ///< second wheel (set by the scene)
  float road = 0;           ///< wheel turn per driving frame, degrees about z

 private:
  bool va = false;   ///< which alternate speed comes next
  float caja = 0;    ///< read by nothing

 public:
  void onStart() override;
  void onFrame() override;
  void onTriggerEnter(host::SceneObject& other) override;
  /// One step towards next; on arrival the target swap, the turn and a new wait.
  void movimiento();

 private:
  void cambio();
  void gira();
};
