/*
 * Keeps the poses of an object's last two physics steps and draws a blend of them. beginFrame has
 * to come first, as it settles whether a step has run since the last frame; endFrame then erases
 * the tracks that no pose call touched.
 */
#include "host/sdl/motion_smoothing.h"

#include <cmath>

namespace host::sdl {

void MotionSmoothing::beginFrame(long physicsSteps) {
  stepped_ = steps_ >= 0 && physicsSteps != steps_;
  steps_ = physicsSteps;
  ++frame_;
  seenThisFrame_ = 0;
}

namespace {

float lerpAngle(float a, float b, float t) {
  // The remainder takes the short way round: from 350 to 10 degrees d is 20, not -340.
  float d = std::remainder(b - a, 360.0f);
  return a + d * t;
}

}  // namespace

Pose MotionSmoothing::pose(const void* key, Pose now, float alpha) {
  auto [it, fresh] = tracks_.try_emplace(key);
  Track& t = it->second;
  // A second call in the same frame must not shift previous and current again.
  if (!fresh && t.seen == frame_) return t.drawn;
  bool seenLastFrame = t.seen == frame_ - 1;
  t.seen = frame_;
  ++seenThisFrame_;
  if (fresh || !seenLastFrame) {
    t.previous = t.current = t.drawn = now;
    return now;
  }
  bool moved = !(now.position == t.current.position) || now.angle != t.current.angle;
  if (stepped_) {
    bool jump = vec::distance(now.position, t.current.position) > kJump;
    t.previous = jump ? now : t.current;
    t.current = now;
  } else if (moved) {
    // With both ends equal, the blend below gives `now` for whatever alpha.
    t.previous = t.current = now;
  }
  if (alpha < 0) alpha = 0;
  if (alpha > 1) alpha = 1;
  Pose out;
  out.position = t.previous.position + (t.current.position - t.previous.position) * alpha;
  out.angle = lerpAngle(t.previous.angle, t.current.angle, alpha);
  t.drawn = out;
  return out;
}

void MotionSmoothing::endFrame() {
  if (tracks_.size() == seenThisFrame_) return;  // the usual frame: every object drawn again
  std::erase_if(tracks_, [this](const auto& entry) { return entry.second.seen != frame_; });
}

}  // namespace host::sdl
