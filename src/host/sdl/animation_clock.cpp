/*
 * Remembers per object when its current clip began, and turns the elapsed game time into a frame.
 */
#include "host/sdl/animation_clock.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace host::sdl {

const Sprite* clipFrame(const AnimationClip& clip, double seconds) {
  if (clip.frames.empty()) return nullptr;
  long n = static_cast<long>(clip.frames.size());
  // At 10 fps, 0.55 s gives index 5; with four frames a loop shows 1, otherwise 3.
  long i = clip.fps > 0 ? static_cast<long>(std::floor(std::max(seconds, 0.0) * clip.fps)) : 0;
  i = clip.loop ? i % n : std::min(i, n - 1);
  return &clip.frames[static_cast<size_t>(i)];
}

const Sprite* AnimationClock::frame(const void* key, const Animator& animator, double gameTime) {
  const AnimationClip* clip = animator.currentClip();
  Playing& p = playing_[key];
  p.seen = true;
  if (p.clip != clip) {
    p.clip = clip;
    p.since = gameTime;
  }
  return clip ? clipFrame(*clip, gameTime - p.since) : nullptr;
}

// Clears each mark as it passes, so an entry goes at the second sweep without a frame call
// between.
void AnimationClock::sweep() {
  for (auto it = playing_.begin(); it != playing_.end();)
    if (std::exchange(it->second.seen, false))
      ++it;
    else
      it = playing_.erase(it);
}

}  // namespace host::sdl
