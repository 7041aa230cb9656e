#pragma once
// A moving platform: shuttles between two points, waits t seconds at each end, and carries the
// character while the two touch.
#include "host/behaviour.h"
#include "host/math.h"
#include "host/ref.h"

class plataformas : public host::Behaviour {
 private:
  host::Vec3 A;  ///< start point: local position of ct at start
  host::Vec3 B;  ///< far point: local position of TB at start

 public:
  host::Vec3 next;  ///< the point now steered to
  float speed = 0;  ///< units per second

 private:
  bool r = false;  ///< read by nothing

 public:
  host::ObjectRef ct;  ///< the object that is moved and carries the character
  host::ObjectRef TB;  ///< marker whose local position gives B (set by the scene)

 private:
  float tiempo = 0;  ///< seconds since the last arrival

 public:
  float t = 0;  ///< wait at each end, seconds

  void onStart() override;
  void onFrame() override;
  void onContact(host::SceneObject& other) override;
  void onContactEnd(host::SceneObject& other) override;
  /// One step towards next; on arrival the target swap and a new wait.
  void movimiento();

 private:
  void cambio();
};
