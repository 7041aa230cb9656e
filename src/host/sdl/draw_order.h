#pragma once
// The world's sprites in the order they are painted: by sorting order, and as they are shown within
// one order. Sorted again only when the shown sprites or an order changed since the last frame, so
// a steady scene costs one pass over its sprites a frame and no allocation.
#include <utility>
#include <vector>

namespace host {
class SceneObject;
}

namespace host::sdl {

class DrawOrder {
 public:
  /// The world sprites of `shown` (UI left out) in painting order; valid until the next call.
  const std::vector<SceneObject*>& of(const std::vector<SceneObject*>& shown);

 private:
  std::vector<std::pair<SceneObject*, int>> seen_;    ///< the last call's sprites as shown, with their orders
  std::vector<std::pair<SceneObject*, int>> sorting_;  ///< kept for its memory
  std::vector<SceneObject*> painted_;
};

}  // namespace host::sdl
