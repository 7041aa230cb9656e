#pragma once
// The sources that play by themselves (`SoundCue`): the host watches them while they are shown and
// hands each cue that comes due to the audio service as a shot. A flag cue is read after each
// physics step, where the ground probe has just set the character's flags (a frame hook may clear
// them for a moment); field and UI cues at the end of the frame. A cue's first look only notes the
// value, so a level that starts with keys held says nothing. A `Hides` cue is watched from its
// object's first showing on, hidden or not.
#include <vector>

#include "host/ref.h"

namespace host {

class Host;
class SceneObject;

class SoundCues {
 public:
  /// An object with a cue was shown.
  void watch(SceneObject& object);
  void afterStep(Host& host);
  void afterFrame(Host& host);
  /// A button of the scene took a click, or a slider moved, in this frame.
  void clicked() { clicked_ = true; }
  void slid() { slid_ = true; }

 private:
  struct Watched {
    ObjectRef object;
    bool seen = false;
    float last = 0;
    double heardAt = -1e9;
  };
  /// Looks at the watched cues of the flag kinds (`flags`) or the others.
  void check(Host& host, bool flags);
  bool due(Host& host, Watched& w);

  std::vector<Watched> watched_;
  ObjectRef character_;
  bool clicked_ = false, slid_ = false;
};

}  // namespace host
