#pragma once
// A ball that rolls from its start point towards a marker and is put back at a restart marker each
// time it arrives.
#include "host/behaviour.h"
#include "host/math.h"
#include "host/ref.h"

class bolas : public host::Behaviour {
 private:
  host::Vec3 A;  ///< start point: local position of ct at start
  host::Vec3 B;  ///< far point: local position of TB at start

 public:
  host::Vec3 next;       ///< the point rolled to
  float speed = 2.57f;   ///< replaced by velocidad before every step (set by the scene)
  host::ObjectRef este;  ///< hidden at each arrival when final
  host::ObjectRef ct2;   ///< restart marker
  host::ObjectRef ct;    ///< the object that is moved
  host::ObjectRef TB;    ///< marker whose local position gives B (set by the scene)
  bool final = false;    ///< hide este at each arrival
  float velocidad = 0;   ///< the speed actually used, units per second

  /// Shared by every ball; nothing reads or writes it.
  static host::BehaviourRef<bolas> plataforma;

  void onStart() override;
  void onFrame() override;
  /// One step towards next; on arrival the ball starts over from ct2.
  void movimiento();

 private:
  void cambio();
};
