#pragma once
// A follower that every frame steers straight at a marker at a fixed speed, and sits on it once there.
#include "host/behaviour.h"
#include "host/math.h"
#include "host/parts.h"
#include "host/ref.h"

class MF1 : public host::Behaviour {
 private:
  host::Vec3 A;  ///< local position of ct, refreshed every frame
  host::Vec3 B;  ///< local position of TB, refreshed every frame

 public:
  host::Vec3 next;  ///< the point now steered to
  float speed = 0;  ///< units per second

 private:
  bool r = false;  ///< read by nothing

 public:
  host::ObjectRef ct;      ///< the object that is moved
  host::ObjectRef explos;  ///< read by nothing
  host::ObjectRef TB;      ///< the marker followed (set by the scene)

 private:
  float tiempo = 0;  ///< read by nothing

 public:
  float t = 0;  ///< read by nothing

 private:
  host::Animator* animator = nullptr;  ///< read by nothing

 public:
  bool desaparece = false;  ///< read by nothing
  host::ObjectRef des;      ///< read by nothing
  host::ObjectRef rueda1;   ///< read by nothing (set by the scene)
  host::ObjectRef rueda2;   ///< read by nothing (set by the scene)
  float road = 0;           ///< read by nothing

  void onStart() override;
  void onFrame() override;
  /// Re-aims at the marker and steps towards it.
  void movimiento();
};
