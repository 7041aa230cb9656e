#pragma once
// An enemy on wheels that hunts a target horizontally: rests, winds up ("explota"), runs at the
// target's x turning its wheels ("corriendo"), and rests ("quieto") once it has caught up.
#include "host/behaviour.h"
#include "host/math.h"
#include "host/parts.h"
#include "host/ref.h"

class seguimiento : public host::Behaviour {
 private:
  host::Vec3 A;  ///< the enemy's own local position, refreshed every frame
  host::Vec3 B;  ///< the target's local position, refreshed every frame

 public:
  host::Vec3 next;  ///< the point now run at
  float speed = 0;  ///< units per second

 private:
  bool r = false;  ///< read by nothing

 public:
  host::ObjectRef ct;      ///< the object that is moved (the enemy's body)
  host::ObjectRef explos;  ///< read by nothing
  host::ObjectRef TB;      ///< the target whose position is chased (set by the scene)

 private:
  float tiempo = 0;  ///< seconds since the last catch

 public:
  float t = 0;  ///< seconds after a catch before running again

 private:
  host::Animator* animator = nullptr;  ///< read by nothing

 public:
  bool desaparece = false;  ///< hide des when winding up
  host::ObjectRef des;      ///< hidden when winding up
  host::ObjectRef rueda1;   ///< first wheel (set by the scene)
  host::ObjectRef rueda2;   ///< second wheel (set by the scene)
  float road = 0;           ///< wheel turn per running frame, degrees about z

  /// Seconds after a catch before the wind-up.
  static constexpr float preparacion = 1;

  void onStart() override;
  void onFrame() override;
  /// One running step; a step that lands exactly on next is a catch.
  void movimiento();

 private:
  void vista();
};
