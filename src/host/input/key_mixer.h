#pragma once
// Several devices can hold one game key (D on the keyboard, the d-pad, the left stick). The host
// sees a key go down when the first of them presses it and up when the last lets go.
#include "host/services.h"

namespace host {

enum KeySource : unsigned { kKeyboard = 1, kPadButton = 2, kPadStick = 4 };

class KeyMixer {
 public:
  explicit KeyMixer(Input& input) : input_(input) {}
  /// True when the host's key went down or up with it (the first source pressed it, the last let go).
  bool set(Key key, KeySource source, bool down);
  /// Lets go of every key of one source (a pad was unplugged).
  void releaseAll(KeySource source);
  bool held(Key key, KeySource source) const { return sources_[static_cast<int>(key)] & source; }

 private:
  Input& input_;
  unsigned sources_[static_cast<int>(Key::Count)] = {};
};

/// The walking direction of a stick axis (-1, 0, 1) with hysteresis, so a stick resting near the
/// threshold does not flicker between walking and standing.
int stickDirection(float axis, int previous);

}  // namespace host
