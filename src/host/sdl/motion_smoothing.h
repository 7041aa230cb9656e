#pragma once
// Physics runs in fixed 0.02 s steps while the display runs at its own rate. Drawing each object
// between where the last two steps put it, by how far time has gone towards the next step, keeps
// motion smooth instead of showing every step for one, two or three display frames.
#include <unordered_map>

#include "host/math.h"

namespace host::sdl {

struct Pose {
  Vec3 position;
  float angle = 0;  ///< degrees about z
};

class MotionSmoothing {
 public:
  /// Farther than this in one step is a jump (a respawn, a teleport) and is drawn at once.
  static constexpr float kJump = 3;

  /// Once per drawn frame, with the host's physics step count, before any pose().
  void beginFrame(long physicsSteps);
  /// The pose to draw for the object `key` whose real pose is `now`; `alpha` is the fraction of a
  /// step since the last one. Motion not made by a physics step is drawn at once.
  Pose pose(const void* key, Pose now, float alpha);
  /// Forgets objects that were not drawn this frame.
  void endFrame();

 private:
  struct Track {
    Pose previous, current, drawn;
    long seen = 0;
  };
  std::unordered_map<const void*, Track> tracks_;
  long steps_ = -1;
  bool stepped_ = false;
  long frame_ = 0;
  size_t seenThisFrame_ = 0;
};

}  // namespace host::sdl
