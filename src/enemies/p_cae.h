#pragma once
// A falling platform: rests, shows a warning ("cae"), falls to its far point ("callendo"), rests
// there and travels back ("quieto"); it carries the character like a moving platform.
#include "host/behaviour.h"
#include "host/math.h"
#include "host/ref.h"

class P_cae : public host::Behaviour {
 private:
  host::Vec3 A;  ///< start point: local position of ct at start
  host::Vec3 B;  ///< far point: local position of TB at start

 public:
  host::Vec3 next;     ///< the point now steered to
  host::ObjectRef ct;  ///< the object that is moved and carries the character
  host::ObjectRef TB;  ///< marker whose local position gives B (set by the scene)
  float speed = 0;     ///< units per second

 private:
  float tiempo = 0;  ///< seconds since the last arrival

 public:
  float t = 0;         ///< wait at each end before moving, seconds
  bool color = true;   ///< the next leg falls ("callendo") when true, travels "quieto" when false

  /// The warning shows from this many seconds of rest on.
  static constexpr float aviso = 2.3f;

  void onStart() override;
  void onFrame() override;
  void onContact(host::SceneObject& other) override;
  void onContactEnd(host::SceneObject& other) override;
  /// One step towards next; on arrival the resting flag, the target swap and a new wait.
  void movimiento();

 private:
  void cambio();
};
