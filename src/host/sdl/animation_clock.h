#pragma once
// Which frame of its animator's clip an object shows: each clip starts at its first frame when the
// flags choose it, then advances at the clip's rate in game time (so a pause freezes it).
#include <unordered_map>

#include "host/parts.h"

namespace host::sdl {

/// The frame of `clip` after `seconds` in it: looping clips wrap, others hold their last frame.
const Sprite* clipFrame(const AnimationClip& clip, double seconds);

class AnimationClock {
 public:
  /// The sprite the animator of object `key` shows at `gameTime`, or nullptr (draw the sprite's own).
  const Sprite* frame(const void* key, const Animator& animator, double gameTime);
  /// Forgets objects not asked about since the last call.
  void sweep();

 private:
  struct Playing {
    const AnimationClip* clip = nullptr;
    double since = 0;
    bool seen = true;
  };
  std::unordered_map<const void*, Playing> playing_;
};

}  // namespace host::sdl
