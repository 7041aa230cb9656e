#include "host/sdl/draw_order.h"

#include <algorithm>

#include "host/scene_object.h"

namespace host::sdl {

const std::vector<SceneObject*>& DrawOrder::of(const std::vector<SceneObject*>& shown) {
  size_t n = 0;
  bool changed = false;
  for (SceneObject* o : shown) {
    if (!o->sprite() || o->ui()) continue;
    std::pair<SceneObject*, int> now{o, o->sprite()->sortingOrder};
    if (n == seen_.size()) {
      seen_.push_back(now);
      changed = true;
    } else if (seen_[n] != now) {
      seen_[n] = now;
      changed = true;
    }
    ++n;
  }
  if (n != seen_.size()) {
    seen_.resize(n);
    changed = true;
  }
  if (!changed) return painted_;
  // Sorted on a copy of each order, so that comparing does not reach into the objects.
  sorting_ = seen_;
  std::stable_sort(sorting_.begin(), sorting_.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
  painted_.clear();
  for (auto& [o, order] : sorting_) painted_.push_back(o);
  return painted_;
}

}  // namespace host::sdl
