/*
 * Keeps one bit per source for each key, calling the host only when a key's bits leave or return
 * to zero.
 */
#include "host/input/key_mixer.h"

namespace host {

bool KeyMixer::set(Key key, KeySource source, bool down) {
  unsigned& s = sources_[static_cast<int>(key)];
  unsigned before = s;
  s = down ? s | source : s & ~source;
  if (!before && s) input_.keyDown(key);
  if (before && !s) input_.keyUp(key);
  return !before != !s;
}

void KeyMixer::releaseAll(KeySource source) {
  // Through set(), so a key another source still holds stays down.
  for (int k = 0; k < static_cast<int>(Key::Count); ++k) set(static_cast<Key>(k), source, false);
}

int stickDirection(float axis, int previous) {
  constexpr float kPress = 0.5f, kRelease = 0.3f;
  if (axis >= kPress) return 1;
  if (axis <= -kPress) return -1;
  // At 0.4 a previous 1 stays 1, while a previous 0 gives 0; exactly 0.3 lets go.
  if (previous > 0 && axis > kRelease) return 1;
  if (previous < 0 && axis < -kRelease) return -1;
  return 0;
}

}  // namespace host
