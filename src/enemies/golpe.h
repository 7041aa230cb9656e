#pragma once
// The trigger area of the ball-and-block set piece: counts hits by "Enemigo" objects, hides the ball
// of each hit, restarts the block timeline, and once two hits or more are counted moves on to "videoF2".
#include "host/behaviour.h"
#include "host/ref.h"

class golpe : public host::Behaviour {
 public:
  host::ObjectRef este;  ///< read by nothing
  host::ObjectRef gm;    ///< shown while a hit is handled
  host::ObjectRef bola1;
  host::ObjectRef bola2;
  host::ObjectRef bola3;

  /// Seconds a hit is shown before it takes effect.
  static constexpr float duracion = 3.3f;

  void onStart() override;
  void onFrame() override;
  void onTriggerEnter(host::SceneObject& other) override;

 private:
  int cont = 0;     ///< number of the hit being handled
  float t = 0;      ///< time the hit has been shown
  bool r = false;   ///< a hit is being handled
};
