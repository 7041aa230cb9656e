#pragma once
// Plays a screen's video clip on a UI raw image, once, when the screen starts.
#include "host/behaviour.h"
#include "host/ref.h"
#include "host/routine.h"

class reproduce_Video : public host::Behaviour {
 public:
  host::ObjectRef rawImage;     ///< shows the video's frames
  host::ObjectRef videoPlayer;  ///< holds the clip

  void onStart() override;

 private:
  host::Routine Playvideo();
};
