#pragma once
// The options screen: a slider and a label on the tilt sensitivity VelV, saved at every change.
#include "host/behaviour.h"
#include "host/ref.h"

class sensibilidad : public host::Behaviour {
 public:
  host::ObjectRef texto;  ///< a text label
  host::ObjectRef intan;  ///< a slider

  /// The slider's change handler.
  void OnvalueChanged(float value);
  /// Back to the default sensitivity.
  void restard();

  void onStart() override;
  void onFrame() override;
};
