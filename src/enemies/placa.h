#pragma once
// A moving plate: shuttles between two points with a wait at each end; with quieto it halts at the
// far point after three legs.
#include "host/behaviour.h"
#include "host/math.h"
#include "host/ref.h"

class placa : public host::Behaviour {
 private:
  host::Vec3 A;  ///< start point: local position of ct at start
  host::Vec3 B;  ///< far point: local position of TB at start

 public:
  host::Vec3 next;     ///< the point now steered to (overwritten at start)
  host::ObjectRef ct;  ///< the object that is moved
  host::ObjectRef TB;  ///< marker whose local position gives B (set by the scene)
  float speed = 0;     ///< units per second

 private:
  float tiempo = 0;  ///< seconds since the last arrival

 public:
  float t = 0;            ///< the wait now in force, seconds
  bool direccion = true;  ///< which of the two waits is in force
  bool empieza = true;    ///< leave the start point at once instead of after the first wait
  bool quieto = false;    ///< with prim, halts the mover
  bool prim = false;      ///< with quieto, halts the mover

 private:
  float m = 0;  ///< keeps the scene-set wait while the one-second wait is in force

 public:
  float cont = 0;          ///< arrivals so far
  host::ObjectRef sonido;  ///< an audio source the plate never plays

  void onStart() override;
  void onFrame() override;
  /// One step towards next; on arrival the target and wait swap.
  void movimiento();

 private:
  void cambio();
};
