/*
 * Holds the part logic that goes beyond plain data: flag lookup, clip choice, slider changes and
 * handing video requests to the service, if one is set.
 */
#include "host/parts.h"

#include <algorithm>
#include <cmath>

#include "host/services.h"

namespace host {

void Animator::setBool(const std::string& flag, bool value) {
  for (auto& [name, v] : flags_)
    if (name == flag) {
      v = value;
      return;
    }
  flags_.emplace_back(flag, value);
}

bool Animator::getBool(const std::string& flag) const {
  for (auto& [name, v] : flags_)
    if (name == flag) return v;
  return false;
}

const AnimationClip* Animator::currentClip() const {
  const AnimationClip* fallback = nullptr;
  for (auto& c : clips) {
    if (c.flag.empty()) {
      if (!fallback) fallback = &c;
    } else if (getBool(c.flag)) {
      return &c;
    }
  }
  return fallback;
}

void UiSlider::setValue(float v) {
  // Ordering the bounds keeps clamp valid when min exceeds max.
  v = std::clamp(v, std::min(min, max), std::max(min, max));
  if (wholeNumbers) v = std::round(v);
  // Compared after rounding: in whole-number mode, 4.2 on a slider at 4 calls no handler.
  if (v == value) return;
  value = v;
  onValueChanged.invoke(v);
}

void VideoPlayer::prepare() {
  if (service) service->prepare(*this);
}

void VideoPlayer::play() {
  playing_ = true;
  finished_ = false;
  if (service) service->play(*this);
}

}  // namespace host
